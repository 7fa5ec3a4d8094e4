#pragma once
#include <chrono>
#include <optional>

// Boots the game from its launch options and runs the frame loop until it is told to stop.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "boot/LaunchOptions.hpp"
#include "boot/NotificationSetup.hpp"
#include "boot/autoplay/AutoplaySettings.hpp"
#include "boot/autoplay/ScreenPilotSettings.hpp"
#include "boot/script/ScriptCommand.hpp"

namespace rt {
class Runtime;
}
class AutoplayPilot;
class MatchTrace;
class ScriptRunner;
class AnalyticsQueue;

class GameApp {
public:
    explicit GameApp(LaunchOptions options);
    ~GameApp();
    // Returns the process exit status: 0 after a normal quit, 2 for unusable designer data,
    // 1 when the data folder is in use by another running game, when the saved data cannot be
    // opened, when the final save failed, or when a --script command failed.
    int Run();

private:
    // Called before every frame; false ends the run.
    using BeforeFrame = std::function<bool()>;
    struct DesignerData;

    // The steps of Run, in order. Each that fails prints why and returns false.
    bool ReadScript();                          // the --script commands
    bool LoadDesignerData(DesignerData& data);  // everything the game is built from
    bool OpenTrace(MatchTrace& trace);          // --trace
    bool OpenSavedRecord(rt::Runtime& runtime);
    // The analytics queue beside the saved record; a queue that cannot be opened only costs the
    // run its analytics (one error line). Accepted calls go on to it until the quit.
    void OpenAnalytics(rt::Runtime& runtime, const DesignerData& data);
    void CloseAnalytics(rt::Runtime& runtime);
    // The local-notification service beside the saved record; without it nothing is scheduled
    // (one error line).
    void OpenNotifications(rt::Runtime& runtime, MatchTrace& trace);
    // The interface, the start scene, the sounds, the scene loader and the match pilot.
    bool BuildGame(rt::Runtime& runtime, DesignerData& data, MatchTrace& trace);
    // The loop the options ask for: a window, a script, autoplay or the idle game.
    int RunLoop(rt::Runtime& runtime);

    // Without autoplay the main screen opens with the level built behind it.
    int RunIdle(rt::Runtime& runtime, const BeforeFrame& beforeFrame = {});
    // The pilot plays match after match and each result is printed, then a summary.
    int RunAutoplay(rt::Runtime& runtime);
    // Autoplay through the screens: the screen pilot presses the buttons a player would and the
    // match pilot steers in matches.
    int RunScreenAutoplay(rt::Runtime& runtime);
    // The --script commands drive the game headless.
    int RunScript(rt::Runtime& runtime);
    ScriptRunner MakeScriptRunner(rt::Runtime& runtime, std::function<bool(const std::filesystem::path&, std::string&)> screenshot);
    // The game plays from its main screen: autoplay works the screens (with --autoplay and no
    // --level) instead of starting matches itself.
    bool ScreenAutoplay() const;
    // --play, or --autoplay with --level: matches start at once, without the main screen.
    bool StartsMatchesItself() const;
    // In a window: the main screen (or, with --play or --autoplay --level, matches follow one
    // another), drawn frame by frame until the window closes, the time is up, the script ended
    // or --matches have been played. With --stats it also prints the time from the process start
    // to the first screen that answers presses, and the loading overlay's figures. Exit status 3
    // without a display.
    int RunWindow(rt::Runtime& runtime);
    // After each drawn frame: notes the start-up's loading overlay's first frame, when the screen
    // under it answers presses and when the overlay is gone.
    void WatchStartUp();
    void PrintStartUp() const;
    bool TimeIsUp(rt::Runtime& runtime) const;

    using Clock = std::chrono::steady_clock;
    LaunchOptions options_;
    std::optional<Clock::duration> coldStart_;
    std::optional<Clock::time_point> overlayFirstFrame_;
    std::optional<Clock::duration> overlayToInteractive_, overlayOnScreen_;
    AutoplaySettings autoplaySettings_;
    ScreenPilotSettings screenPilotSettings_;
    std::vector<ScriptCommand> script_;
    uint64_t seed_ = 0;               // of the run's random generator
    AutoplayPilot* pilot_ = nullptr;  // the match pilot, when autoplay or a script may use it
    // Where accepted analytics calls go (the AnalyticsSink of the analytics door); none when
    // its tables could not be opened. Lives while the preferences are open.
    std::unique_ptr<AnalyticsQueue> analyticsQueue_;
    NotificationSetup notifications_;
};
