#pragma once
// Boots the game from its launch options and runs the frame loop until it is told to stop.
#include <cstdint>
#include <functional>
#include <vector>

#include "app/LaunchOptions.hpp"
#include "app/autoplay/ScreenPilotSettings.hpp"
#include "app/script/ScriptCommand.hpp"
#include "match/autoplay/AutoplaySettings.hpp"

namespace rt {
class Runtime;
}
class AutoplayPilot;
class ScriptRunner;

class GameApp {
public:
    explicit GameApp(LaunchOptions options) : options_(std::move(options)) {}
    // Returns the process exit status: 0 after a normal quit, 2 for unusable designer data,
    // 1 when the data folder is in use by another running game, when the saved data cannot be
    // opened, when the final save failed, or when a --script command failed.
    int Run();

private:
    // Called before every frame; false ends the run.
    using BeforeFrame = std::function<bool()>;

    // Without autoplay the level waits, built, as behind the main screen.
    int RunIdle(rt::Runtime& runtime, const BeforeFrame& beforeFrame = {});
    // The pilot plays match after match and each result is printed, then a summary.
    int RunAutoplay(rt::Runtime& runtime);
    // Autoplay through the screens: the screen pilot presses the buttons a player would and the
    // match pilot steers in matches.
    int RunScreenAutoplay(rt::Runtime& runtime);
    // The --script commands drive the game headless.
    int RunScript(rt::Runtime& runtime);
    ScriptRunner MakeScriptRunner(rt::Runtime& runtime, std::function<bool(const std::filesystem::path&, std::string&)> screenshot);
    // The main screen exists to play from (else autoplay starts the matches itself).
    static bool HasMainScreen();
    // In a window: the level waits built (or, with --play or --autoplay, matches follow one
    // another), drawn frame by frame until the window closes, the time is up or --matches have
    // been played. Exit status 3 without a display.
    int RunWindow(rt::Runtime& runtime);
    bool TimeIsUp(rt::Runtime& runtime) const;

    LaunchOptions options_;
    AutoplaySettings autoplaySettings_;
    ScreenPilotSettings screenPilotSettings_;
    std::vector<ScriptCommand> script_;
    uint64_t seed_ = 0;               // of the run's random generator
    AutoplayPilot* pilot_ = nullptr;  // the match pilot, when autoplay or a script may use it
};
