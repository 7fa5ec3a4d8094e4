#pragma once
// Follows the matches of a run that plays through the screens: a match starts when the game
// controller starts play and ends when the victory or defeat screen becomes the current screen.
#include <optional>

#include "boot/autoplay/AutoplaySession.hpp"

namespace rt {
class Runtime;
}

class ScreenMatchWatch {
public:
    explicit ScreenMatchWatch(rt::Runtime& runtime) : runtime_(runtime) {}

    // Call after every frame: the report of a match that ended in it, if one did.
    std::optional<MatchReport> AfterFrame();

private:
    rt::Runtime& runtime_;
    bool running_ = false;
    bool wasStarted_ = false;
    MatchReport current_;
    double startedAt_ = 0.0;
};
