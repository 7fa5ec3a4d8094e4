/*
 * Carries one game process from its parsed options to its exit status. Run reads the script, the
 * designer data and the trace file before it takes the data folder lock and creates the runtime,
 * so bad input ends the run before saved data is opened. Analytics, notifications and the scenes
 * are then attached to that runtime, and one of several loops steps it until a stop signal, a
 * limit or the loop's own end condition. Run's locals and the members hand raw pointers and
 * references to each other, so declaration order and the closing order after the loop both matter.
 */
#include "boot/GameApp.hpp"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>

#include "audio/AudioData.hpp"
#include "audio/AudioScene.hpp"
#include "boot/MatchLoop.hpp"
#include "boot/PanelTemplates.hpp"
#include "boot/StartScene.hpp"
#include "boot/WindowHost.hpp"
#include "boot/autoplay/AutoplayPilot.hpp"
#include "boot/autoplay/AutoplaySession.hpp"
#include "boot/autoplay/MatchTally.hpp"
#include "boot/autoplay/ScreenMatchWatch.hpp"
#include "boot/autoplay/ScreenPilot.hpp"
#include "boot/script/ScriptParser.hpp"
#include "boot/script/ScriptRunner.hpp"
#include "core/ConfigManager.hpp"
#include "core/GameManager.hpp"
#include "core/LoadingManager.hpp"
#include "runtime/GameObject.hpp"
#include "core/MatchTrace.hpp"
#include "core/ZVDebug.hpp"
#include "core/content/ContentError.hpp"
#include "core/content/ContentLoader.hpp"
#include "core/content/StringTable.hpp"
#include "match/GameController.hpp"
#include "match/GameplayScene.hpp"
#include "match/Platform.hpp"
#include "runtime/CurlHttpTransport.hpp"
#include "runtime/DataFolderLock.hpp"
#include "runtime/FrameDriver.hpp"
#include "runtime/HostInfo.hpp"
#include "runtime/HttpTransport.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/sdl/PlatformAudioAndInput.hpp"
#include "runtime/sdl/SdlWindow.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/CanvasSystem.hpp"
#include "runtime/ui/StatsOverlay.hpp"
#include "screens/MainScreen.hpp"
#include "services/AnalyticsQueue.hpp"
#include "services/AnalyticsSender.hpp"
#include "screens/SaveWarning.hpp"
#include "services/DesktopNotifications.hpp"
#include "services/ServicePlatform.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/UILoading.hpp"
#include "util/ShownText.hpp"

namespace {
// A signal handler may safely write only a few kinds of object, and this is one. The handler
// therefore just stores the flag, and the loops poll it between frames.
volatile std::sig_atomic_t g_stopRequested = 0;  // set by a stop signal; the loop then quits normally
void requestStop(int) { g_stopRequested = 1; }
bool stopRequested() { return g_stopRequested != 0; }
// Interrupting, terminating, closing the terminal and quitting from the keyboard all take the
// quit path, which saves the record.
void installStopSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(signal, requestStop);
}
}  // namespace

// The designer data the game is built from, read before anything starts.
struct GameApp::DesignerData {
    Content content;
    GameplayData gameplay;
    AudioData audio;
    PanelInstance panels;
    std::shared_ptr<const PanelLayout> loadingLayout;
};

GameApp::GameApp(LaunchOptions options) : options_(std::move(options)) {}

// Defined here because the header only forward declares AnalyticsQueue, and destroying the
// unique_ptr to it needs the complete type.
GameApp::~GameApp() = default;

// Locals are destroyed in reverse order, which the code relies on: data and trace are declared
// before the runtime because the scene loader keeps references into both, and the lock comes
// before it so that the folder is released last.
int GameApp::Run() {
    // Past a file size limit a write fails with an error the save path reports, instead of the
    // signal ending the game without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // Returns before the lock is taken and the runtime is created, so this mode starts no game.
    if (options_.deliverNotifications) return DeliverNotifications(options_.dataDir, options_.contentDir, std::cerr);
    ZVDebug::SetEnabled(options_.debugLog);
    if (!ReadScript()) return 2;
    DesignerData data;
    if (!LoadDesignerData(data)) return 2;
    MatchTrace trace;
    if (!OpenTrace(trace)) return 2;

    // Held until the runtime and its preferences are gone.
    const std::unique_ptr<rt::DataFolderLock> lock = rt::DataFolderLock::Acquire(options_.dataDir, std::cerr);
    if (!lock) return 1;

    // The optional is tested for presence, so a given seed of 0 is used as it is. The number is
    // also kept in seed_, from which the screen pilot's own seed is derived.
    const uint64_t seed = options_.seed ? *options_.seed : std::random_device{}();
    seed_ = seed;
    rt::Runtime runtime(seed);
    runtime.network().forceOffline(options_.offline);
    runtime.log().setVerbose(options_.debugLog);
    if (!OpenSavedRecord(runtime)) return 1;
    // Has to come after the saved record is open, whose file path the queue uses, and before
    // BuildGame, which moves the content holding the game's name and version out of data.
    OpenAnalytics(runtime, data);
    OpenNotifications(runtime, trace);
    if (!BuildGame(runtime, data, trace)) {
        // The queue is a member and would outlive the runtime, yet its warning callback holds a
        // reference to the runtime. It is closed here while that reference is still good.
        CloseAnalytics(runtime);
        return 2;
    }

    // Installed only once the game is built, because nothing polls the flag before the loop
    // starts.
    installStopSignals();
    const int status = RunLoop(runtime);
    // Quitting comes first so that analytics calls made on the way out still find the sink, and so
    // that the check for unsaved changes below sees the result of the final save.
    runtime.quit();
    CloseAnalytics(runtime);
    // This status replaces the loop's own: a window run that returned 3 for want of a display
    // still ends with 1 if the save failed.
    if (runtime.preferences().HasUnsavedChanges()) {
        std::cerr << "game: the final save failed; progress since the last successful save is lost.\n";
        return 1;
    }
    if (std::string error; !trace.Close(error)) {
        std::cerr << "game: --trace: " << error << "\n";
        return 1;
    }
    return status;
}

bool GameApp::ReadScript() {
    if (options_.script.empty()) return true;
    // An empty error text means the parse succeeded. The commands are only stored here; RunScript
    // or RunWindow hands them to a runner later.
    ScriptParseResult parsed = LoadScript(options_.script);
    if (!parsed.error.empty()) {
        std::cerr << "game: --script: " << parsed.error << "\n";
        return false;
    }
    script_ = std::move(parsed.commands);
    return true;
}

// Only ContentError is turned into a message and false; another kind of exception passes through
// to Run's caller.
bool GameApp::LoadDesignerData(DesignerData& data) {
    try {
        // The texts come first: layouts and the match's pieces take theirs from the table.
        const std::string language = StringTable::LanguageOf(rt::ReadHostInfo().locale);
        StringTable::Install(std::make_shared<const StringTable>(StringTable::Load(options_.contentDir, language)));
        data.content = ContentLoader::Load(options_.contentDir);
        data.gameplay = GameplayData::Load(options_.contentDir);
        data.audio = AudioData::Load(options_.contentDir);
        data.panels = LoadPanelTemplates(options_.contentDir);
        data.loadingLayout = UILoading::LoadLayout(options_.contentDir);
        // The same condition decides in BuildGame whether the match pilot is made, so the two must
        // change together. The screen pilot's settings are needed in fewer cases, since a script
        // or a fixed level rules it out.
        if (options_.autoplay || !options_.script.empty()) autoplaySettings_ = AutoplaySettings::Load(options_.contentDir);
        if (ScreenAutoplay()) screenPilotSettings_ = ScreenPilotSettings::Load(options_.contentDir);
    } catch (const ContentError& e) {
        std::cerr << "game: designer data in " << util::ShownText(options_.contentDir.string()) << ": " << e.what() << "\n";
        return false;
    }
    return true;
}

bool GameApp::OpenTrace(MatchTrace& trace) {
    if (options_.traceFile.empty()) return true;
    std::string error;
    if (!trace.Open(options_.traceFile, error)) {
        std::cerr << "game: --trace: " << error << "\n";
        return false;
    }
    return true;
}

bool GameApp::OpenSavedRecord(rt::Runtime& runtime) {
    std::unique_ptr<rt::Preferences> prefs = rt::Preferences::Open(options_.dataDir, std::cerr);
    if (!prefs) return false;
    runtime.setPreferences(std::move(prefs));
    return true;
}

void GameApp::OpenAnalytics(rt::Runtime& runtime, const DesignerData& data) {
    AnalyticsSettings settings;
    settings.offline = options_.offline;
    std::string collector = options_.analyticsUrl;
    // The command line's address wins, and the variable is looked at only when that is empty. A
    // variable that is set but empty counts as unset, while one that fails the check prints the
    // problem and leaves the collector unset.
    if (const char* url = std::getenv("STICKER_DROP_ANALYTICS_URL"); collector.empty() && url && *url) {
        std::string problem;
        if (analytics::IsCollectorAddress(url, problem)) collector = url;
        else std::cerr << "game: STICKER_DROP_ANALYTICS_URL: " << problem << "; analytics stay on this machine\n";
    }
    if (!collector.empty()) settings.collector = collector;
    // The write key is a secret: read here, handed to the sender, never written anywhere.
    if (const char* key = std::getenv("STICKER_DROP_ANALYTICS_KEY")) settings.writeKey = key;

    const rt::HostInfo host = rt::ReadHostInfo();
    AnalyticsContext context;
    context.appName = data.content.gameSetting.GameName;
    context.appVersion = data.content.gameSetting.GameVersion;
    context.osName = host.osName;
    context.osVersion = host.osVersion;
    // The window is opened later, in RunWindow, so a window run reports the size asked for, 540 by
    // 960 by default, and a headless run reports the runtime's screen.
    context.screenWidth = options_.headless ? runtime.screen().width : options_.windowWidth;
    context.screenHeight = options_.headless ? runtime.screen().height : options_.windowHeight;
    context.locale = host.locale;
    context.timeZone = host.timeZone;

    std::string error;
    analyticsQueue_ = AnalyticsQueue::Open(runtime.preferences().FilePath(), options_.dataDir, std::move(settings),
                                           std::move(context), rt::MakeCurlHttpTransport(),
                                           [&runtime](std::string_view line) { runtime.log().warning(line); }, error);
    if (!analyticsQueue_) std::cerr << "game: " << error << "; this run keeps no analytics\n";
    // When the queue could not be opened this stores null, the same value CloseAnalytics leaves
    // behind.
    ServicePlatform::Of(runtime).sink = analyticsQueue_.get();
}

void GameApp::CloseAnalytics(rt::Runtime& runtime) {
    // Cleared before the queue is destroyed, so the platform never holds a pointer to a dead
    // queue.
    ServicePlatform::Of(runtime).sink = nullptr;
    analyticsQueue_.reset();  // the last try to deliver, bounded to about a second
}

void GameApp::OpenNotifications(rt::Runtime& runtime, MatchTrace& trace) {
    notifications_ = NotificationSetup::Open(options_.dataDir, options_.contentDir, std::cerr);
    ServicePlatform& platform = ServicePlatform::Of(runtime);
    // The platform gets plain pointers. The service stays owned by notifications_ and the trace by
    // Run, and both outlive the runtime.
    platform.notifications = notifications_.service.get();
    platform.trace = &trace;
}

bool GameApp::BuildGame(rt::Runtime& runtime, DesignerData& data, MatchTrace& trace) {
    // The interface lays out and answers pointer hits headless too (the tutorial hint and the
    // joystick rely on it).
    try {
        rt::CanvasSystem::install(runtime, options_.contentDir);
    } catch (const std::runtime_error& e) {
        std::cerr << "game: " << e.what() << "\n";
        return false;
    }

    // Panels, content and audio are moved out of data during the build and must not be read from
    // it afterwards. The gameplay data stays in place because the scene loader refers to it.
    GUIManager& gui = GUIManager::Build(runtime, std::move(data.panels));
    gui.ShowMainScreen = [] { MainScreen::Show(); };
    gui.gameObject().addComponent<SaveWarning>();
    gui.LoadingUI = &UILoading::Build(runtime, gui.LayerLoading->gameObject(), *data.loadingLayout).gameObject();

    // The attribution developer key comes from the machine's settings, never from the game's files.
    if (const char* key = std::getenv(kAttributionKeyVariable)) ServicePlatform::Of(runtime).attributionKey = key;
    // The game manager's start-up asks for the gameplay scene, which the loader builds from here.
    BuildStartScene(runtime, std::move(data.content));
    GameManager::Instance()->trace = &trace;
    BuildAudio(runtime, std::move(data.audio));
    LoadingManager& loader = *LoadingManager::Instance();
    // The builder keeps references to the gameplay data and the trace instead of copies, and it
    // connects the trace to every gameplay scene it builds.
    loader.SetScene(SCENE_INDEX::Gameplay, {nullptr, [&gameplay = data.gameplay, &trace](rt::Runtime& r) {
                                                BuildGameplayScene(r, gameplay).trace = &trace;
                                            }});
    if (options_.autoplay || !options_.script.empty()) {
        // A script turns the match pilot on and off; it is made now either way so that it comes
        // before the player (built with the gameplay scene) in the frame.
        rt::GameObject& object = runtime.createObject("Autoplay");
        object.markPersistent();  // scene loads keep it
        pilot_ = &object.addComponent<AutoplayPilot>();
        pilot_->settings = autoplaySettings_;
        // With a script but no autoplay the pilot starts disabled and waits for the script's
        // setAutoplay hook; with both it steers from the start.
        pilot_->setEnabled(options_.autoplay);
    }

    // Runs that start matches at once do not wait for the main screen.
    if (StartsMatchesItself()) loader.LoadSceneNow(SCENE_INDEX::Gameplay);
    Platform::DebugKeys(runtime) = options_.debugKeys;
    return true;
}

int GameApp::RunLoop(rt::Runtime& runtime) {
    // RunWindow deals with scripts and autoplay itself, so the choices below concern headless runs
    // only. There a script takes precedence over autoplay.
    if (!options_.headless) return RunWindow(runtime);
    runtime.setShowsFrames(false);
    if (!options_.script.empty()) return RunScript(runtime);
    return options_.autoplay ? RunAutoplay(runtime) : RunIdle(runtime);
}

// The callback runs before the step, so returning false ends the run without another frame. The
// result is always 0, and callers with something to report work out their own status.
int GameApp::RunIdle(rt::Runtime& runtime, const BeforeFrame& beforeFrame) {
    // The main screen opens once the gameplay scene is in, the level built behind it.
    // Headless runs advance a fixed frame time, so a run is the same on every machine.
    while (!stopRequested() && !TimeIsUp(runtime)) {
        if (beforeFrame && !beforeFrame()) break;
        runtime.step(options_.fixedDt);
    }
    return 0;
}

// Autoplay alone gives true. Adding a level gives false here and true in StartsMatchesItself, and
// adding a script gives false. The level is tested for presence, so level 0 counts as given.
bool GameApp::ScreenAutoplay() const { return options_.autoplay && !options_.level && options_.script.empty(); }

bool GameApp::StartsMatchesItself() const { return options_.play || (options_.autoplay && options_.level); }

ScriptRunner GameApp::MakeScriptRunner(rt::Runtime& runtime,
                                       std::function<bool(const std::filesystem::path&, std::string&)> screenshot) {
    ScriptRunner::Hooks hooks;
    hooks.dataDir = options_.dataDir;
    hooks.screenshot = std::move(screenshot);
    // The hook uses pilot_ unchecked, which holds because BuildGame makes the pilot whenever a
    // script is given. Switching off also zeroes the axes, so the last steering input does not
    // keep moving the player.
    hooks.setAutoplay = [this, &runtime](bool on) {
        pilot_->setEnabled(on);
        if (!on) runtime.input().setAxes(0.0f, 0.0f);
    };
    return ScriptRunner(runtime, script_, options_.script.string(), std::move(hooks), std::cerr);
}

int GameApp::RunScript(rt::Runtime& runtime) {
    ScriptRunner runner = MakeScriptRunner(runtime, nullptr);
    RunIdle(runtime, [&runner] { return runner.BeforeFrame() == ScriptRunner::State::Running; });
    // Called before the state is read, so that whatever it changes there counts towards the exit
    // status.
    runner.StoppedEarly();
    return runner.state() == ScriptRunner::State::Failed ? 1 : 0;
}

int GameApp::RunScreenAutoplay(rt::Runtime& runtime) {
    // The offset gives the pilot a different seed from the runtime's while keeping runs
    // repeatable: seed 7 gives the pilot 8.
    ScreenPilot pilot(runtime, screenPilotSettings_, seed_ + 1, std::cerr);
    ScreenMatchWatch watch(runtime);
    MatchTally tally(options_.matches);
    RunIdle(runtime, [&] {
        // This callback runs ahead of each step, so the watch looks at the frame stepped just
        // before. The tally is checked before the pilot acts, so no press follows the last wanted
        // match.
        if (const auto report = watch.AfterFrame()) std::cout << tally.Add(*report) << std::endl;
        if (tally.Done()) return false;
        pilot.BeforeFrame();
        return true;
    });
    if (const auto summary = tally.Summary()) std::cout << *summary << std::endl;
    return pilot.StuckReports() > 0 ? 1 : 0;
}

// Each figure is written once and then kept. If the process starts at 0 ms, the overlay is first
// seen at 200, loading ends at 900 and the overlay is gone at 1200, then the cold start is 900,
// overlay to interactive 700 and overlay on screen 1000. Without an overlay only the cold start is
// set.
void GameApp::WatchStartUp() {
    const LoadingManager& loader = *LoadingManager::Instance();
    const rt::Component* overlay = loader.loading.get();
    const bool overlayShown = overlay && overlay->gameObject().activeSelf();
    const Clock::time_point now = Clock::now();
    if (!overlayFirstFrame_ && overlayShown) overlayFirstFrame_ = now;
    if (!coldStart_ && !loader.IsLoading()) {
        coldStart_ = now - options_.startedAt;
        if (overlayFirstFrame_) overlayToInteractive_ = now - *overlayFirstFrame_;
    }
    if (coldStart_ && overlayFirstFrame_ && !overlayOnScreen_ && !overlayShown) overlayOnScreen_ = now - *overlayFirstFrame_;
}

void GameApp::PrintStartUp() const {
    const auto ms = [](Clock::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
    if (coldStart_) std::cout << "cold start: " << ms(*coldStart_) << " ms to an interactive screen" << std::endl;
    if (overlayToInteractive_ && overlayOnScreen_)
        std::cout << "loading screen: interactive " << ms(*overlayToInteractive_) << " ms after its first frame, on screen "
                  << ms(*overlayOnScreen_) << " ms" << std::endl;
}

bool GameApp::TimeIsUp(rt::Runtime& runtime) const {
    if (options_.frames && runtime.time().frameCount >= *options_.frames) return true;
    // The small tolerance absorbs rounding in summed frame times: with a limit of 10, a time of
    // 9.9999999995 already counts as reached.
    return options_.seconds && runtime.time().time + 1e-9 >= *options_.seconds;
}

int GameApp::RunAutoplay(rt::Runtime& runtime) {
    if (ScreenAutoplay()) return RunScreenAutoplay(runtime);
    // The session gets the stop test too, so a signal or a time limit can end a match part way.
    // Such a match comes back as Stopped and is left out of the tally.
    AutoplaySession session(runtime, options_.fixedDt, options_.maxMatchSeconds,
                            [this, &runtime] { return stopRequested() || TimeIsUp(runtime); });
    // Past the screen autoplay, a level is always given: it is played again and again.
    MatchTally tally(options_.matches);
    while (!stopRequested() && !TimeIsUp(runtime) && !tally.Done()) {
        const MatchReport report = session.PlayMatch(*options_.level);
        if (report.outcome == MatchOutcome::Stopped) break;
        std::cout << tally.Add(report) << std::endl;
    }
    if (const auto summary = tally.Summary()) std::cout << *summary << std::endl;
    return 0;
}

int GameApp::RunWindow(rt::Runtime& runtime) {
    std::unique_ptr<rt::sdl::PlatformAudioAndInput> platform;  // outlives the window that feeds it events
    // Declared after platform and before the runner, so it is destroyed before the first, which it
    // feeds, and after the second, whose screenshot hook refers to it.
    WindowHost host(runtime, options_);
    std::string error;
    if (!host.open(error)) {
        std::cerr << "game: no display to open a window on (" << error << "); run with --headless\n";
        return 3;
    }
    std::vector<rt::sdl::SdlEventSink*> sinks;
    platform = rt::sdl::InstallPlatformAudioAndInput(runtime, sinks);
    for (rt::sdl::SdlEventSink* sink : sinks) host.window().addSink(*sink);
    rt::StatsOverlay::install(runtime, [&runtime] { return runtime.frameStats().overlayText(); });
    const bool play = StartsMatchesItself();
    std::optional<ScriptRunner> runner;
    if (!options_.script.empty())
        runner.emplace(MakeScriptRunner(runtime, [&host](const std::filesystem::path& file, std::string& error) {
            return host.saveScreenshot(file, error);
        }));
    std::optional<ScreenPilot> screenPilot;
    ScreenMatchWatch watch(runtime);
    MatchTally tally(options_.matches);
    if (ScreenAutoplay()) screenPilot.emplace(runtime, screenPilotSettings_, seed_ + 1, std::cerr);
    MatchLoop matches(runtime, options_.level, options_.matches);
    if (play) matches.begin();
    // The order inside a frame matters: the stop tests come first, then the script and the screen
    // pilot give their input, then the host runs the frame. WatchStartUp comes last so that its
    // times include the frame just run.
    rt::RunFrames([&] {
        if (stopRequested() || TimeIsUp(runtime)) return false;
        // Any state but Running ends the loop, whether the script finished or failed; the two are
        // told apart after the loop.
        if (runner && runner->BeforeFrame() != ScriptRunner::State::Running) return false;
        if (screenPilot) {
            if (const auto report = watch.AfterFrame()) std::cout << tally.Add(*report) << std::endl;
            if (tally.Done()) return false;
            screenPilot->BeforeFrame();
        }
        if (!host.frame()) return false;
        if (play && !matches.frame()) return false;
        WatchStartUp();
        return true;
    });
    if (runner) runner->StoppedEarly();
    if (options_.stats) PrintStartUp();
    // Finishing comes before the script's state is examined, so a failed script does not skip it.
    const bool finished = host.finish();
    if (runner && runner->state() == ScriptRunner::State::Failed) return 1;
    return finished ? 0 : 1;
}
