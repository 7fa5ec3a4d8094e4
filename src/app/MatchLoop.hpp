#pragma once
// Plays matches in a window without the main screen (--play): builds the level, starts the match
// at once and, after a match ends and its result has shown for a moment, builds and starts the
// next one (the next level after a victory, the same after a defeat; always `--level` when given).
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
