#pragma once
#include <chrono>
#include <optional>

// Boots the game from its launch options and runs the frame loop until it is told to stop.
#include "app/LaunchOptions.hpp"
#include "match/autoplay/AutoplaySettings.hpp"

namespace rt {
class Runtime;
}

class GameApp {
public:
    explicit GameApp(LaunchOptions options) : options_(std::move(options)) {}
    // Returns the process exit status: 0 after a normal quit, 2 for unusable designer data,
    // 1 when the data folder is in use by another running game, when the saved data cannot be
    // opened, or when the final save failed.
    int Run();

private:
    // Without autoplay the main screen opens with the level built behind it.
    int RunIdle(rt::Runtime& runtime);
    // The pilot plays match after match and each result is printed, then a summary.
    int RunAutoplay(rt::Runtime& runtime);
    // In a window: the main screen (or, with --play or --autoplay, matches follow one another),
    // drawn frame by frame until the window closes, the time is up or --matches have been
    // played. With --stats it also prints the time from the process start to the first screen
    // that answers presses. Exit status 3 without a display.
    int RunWindow(rt::Runtime& runtime);
    bool TimeIsUp(rt::Runtime& runtime) const;

    using Clock = std::chrono::steady_clock;
    LaunchOptions options_;
    std::optional<Clock::duration> coldStart_;
    AutoplaySettings autoplaySettings_;
};
