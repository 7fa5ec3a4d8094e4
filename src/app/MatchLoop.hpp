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
    MatchLoop(rt::Runtime& runtime, std::optional<int> level) : runtime_(runtime), level_(level) {}
    void begin();
    // Once a frame, after the runtime's step.
    void frame();

private:
    void startMatch();

    rt::Runtime& runtime_;
    std::optional<int> level_;
    double endedAt_ = -1.0;  // real time the current match ended; -1 while it runs
    double startedAt_ = 0.0;  // game time the current match started
    int played_ = 0;
};
