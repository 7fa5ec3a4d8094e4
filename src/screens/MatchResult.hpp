#pragma once
// How the last match ended, as the result screens were asked to show it. Until the screens'
// panels exist this is what their openings leave behind for whoever runs the match.
#include <optional>

struct MatchResult {
    bool victory = false;
    int killCount = 0;
    double shownAt = 0.0;  // game time
};

// The last result screen opened in this runtime, if any.
std::optional<MatchResult>& LastMatchResult();
