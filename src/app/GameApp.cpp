/*
 * Boots the game and steps it until a signal, the frame limit or the time limit ends the loop. The
 * order matters: designer data is loaded before the runtime exists, so unusable data returns 2
 * early, and the preferences are handed to the runtime before the start scene is built on it.
 */
#include "app/GameApp.hpp"

#include <csignal>
#include <iostream>
#include <random>

#include "app/StartScene.hpp"
#include "app/ZVDebug.hpp"
#include "app/content/ContentError.hpp"
#include "app/content/ContentLoader.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/Runtime.hpp"

namespace {
volatile std::sig_atomic_t g_stopRequested = 0;  // set by SIGINT/SIGTERM; the loop then quits normally
void requestStop(int) { g_stopRequested = 1; }
}  // namespace

int GameApp::Run() {
    ZVDebug::SetEnabled(options_.debugLog);

    Content content;
    try {
        content = ContentLoader::Load(options_.contentDir);
    } catch (const ContentError& e) {
        std::cerr << "game: designer data in " << options_.contentDir.string() << ": " << e.what() << "\n";
        return 2;
    }

    const uint64_t seed = options_.seed ? *options_.seed : std::random_device{}();
    rt::Runtime runtime(seed);
    runtime.network().forceOffline(options_.offline);
    runtime.log().setVerbose(options_.debugLog);

    std::unique_ptr<rt::Preferences> prefs = rt::Preferences::Open(options_.dataDir, std::cerr);
    if (!prefs) return 1;
    runtime.setPreferences(std::move(prefs));

    if (!options_.headless) std::cout << "This build has no window yet: running the headless game.\n";

    BuildStartScene(runtime, std::move(content));

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    // Headless runs advance a fixed frame time, so a run is the same on every machine.
    while (!g_stopRequested) {
        runtime.step(options_.fixedDt);
        if (options_.frames && runtime.time().frameCount >= *options_.frames) break;
        // The small tolerance absorbs rounding in the frame clock, which could otherwise sit a
        // hair under the limit and cost one extra frame.
        if (options_.seconds && runtime.time().time + 1e-9 >= *options_.seconds) break;
    }
    runtime.quit();
    return 0;
}
