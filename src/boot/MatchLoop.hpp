#pragma once
// Plays matches in a window without pressing through the screens (--play): builds the level and
// starts the match at once; after a match ends and its result has shown for a moment, it moves on
// (the next level after a victory, a retry after a defeat, which open the main screen) and starts
// the next match from there; with `--level` it builds and starts that level again each time.
#include <optional>

namespace rt {
class Runtime;
}

class MatchLoop {
public:
    MatchLoop(rt::Runtime& runtime, std::optional<int> level, std::optional<int> matches)
        : runtime_(runtime), level_(level), matches_(matches) {}
    void begin();
    // Once a frame, after the runtime's step; false once the asked-for number of matches has
    // been played and the last result shown.
    bool frame();

private:
    void startMatch();

    rt::Runtime& runtime_;
    std::optional<int> level_;
    std::optional<int> matches_;
    double endedAt_ = -1.0;  // real time the current match ended; -1 while it runs
    double startedAt_ = 0.0;  // game time the current match started
    int played_ = 0;
};
