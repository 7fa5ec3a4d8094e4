/*
 * Drives a scene load frame by frame against a real loading overlay and checks the order of its
 * steps and their timing. The fixture builds the interface and the loader in one runtime,
 * registers a builder for the Gameplay scene and listens to the start and finish signals. Signals,
 * builder, action and the overlay's disappearance append to one shared log, so a single comparison
 * proves their order. A test calls LoadScene first and then steps the runtime, because the waits,
 * the fill and the fade advance only with frames.
 */
#include "core/LoadingManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boot/StartScene.hpp"
#include "core/EventGlobalManager.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/UILoading.hpp"
#include "ui/UIProgressBar.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/CanvasGroup.hpp"
#include "runtime/ui/Image.hpp"

namespace {

// Frame counts below read as time through this step: 120 frames are 2 s and 30 frames are 0.5 s.
constexpr float kLoadingDt = 1.0f / 60.0f;

class LoadingManagerTest : public ::testing::Test {
protected:
    // The order matters: the overlay is built under the GUI manager's loading layer and assigned
    // to LoadingUI before a load can ask for it. Both signal subscriptions come last, so the log
    // starts empty for each test.
    LoadingManagerTest() {
        ConnectLayers(runtime);  // the loader takes the loading screen from the interface through it
        hub = &runtime.createObject("EventGlobalManager").addComponent<EventGlobalManager>();
        gui = &GUIManager::Build(runtime, PanelInstance());
        const auto layout = UILoading::LoadLayout(std::string(GAME_SOURCE_DIR) + "/data");
        screen = &UILoading::Build(runtime, gui->LayerLoading->gameObject(), *layout);
        gui->LoadingUI = &screen->gameObject();
        gui->Init();
        loader = &runtime.createObject("LoadingManager").addComponent<LoadingManager>();
        // Gameplay is the one scene given a builder. The "Arena" object it creates is how the
        // tests see that a build took place.
        loader->SetScene(SCENE_INDEX::Gameplay, {nullptr, [this](rt::Runtime& r) {
                                                     log.push_back("build");
                                                     r.createObject("Arena");
                                                 }});
        hub->OnStartLoadScene.Subscribe(this, &LoadingManagerTest::OnStart);
        hub->OnFinishLoadScene.Subscribe(this, &LoadingManagerTest::OnFinish);
    }
    // Records the state at the moment of the announcement, when the loader already holds the
    // screen but the overlay is still inactive. By the time LoadScene returns it is active.
    void OnStart() {
        log.push_back(std::string("start, overlay ") + (screen->gameObject().activeSelf() ? "shown" : "hidden") +
                      ", loader has it " + (loader->loading.get() == screen ? "yes" : "no"));
    }
    void OnFinish() { log.push_back("finish"); }
    // Gives up after 120 frames without failing, so callers must check the end state themselves.
    void RunUntilLoaded() {
        // Until the load is over and the overlay has faded out.
        for (int i = 0; i < 120 && (loader->IsLoading() || screen->gameObject().activeSelf()); ++i) {
            runtime.step(kLoadingDt);
            // The flag lets "hidden" enter the log once per test, even when a test runs several
            // loads.
            if (!screen->gameObject().activeSelf() && !hidden) {
                hidden = true;
                log.push_back("hidden");
            }
        }
    }

    rt::Runtime runtime{5};
    EventGlobalManager* hub = nullptr;
    GUIManager* gui = nullptr;
    UILoading* screen = nullptr;
    LoadingManager* loader = nullptr;
    std::vector<std::string> log;
    bool hidden = false;
};

TEST_F(LoadingManagerTest, TheSequenceShowsBuildsAnnouncesRunsTheActionThenHides) {
    double actionAt = -1.0;
    loader->LoadScene(SCENE_INDEX::Gameplay, [&] {
        log.push_back("action, overlay " + std::string(screen->gameObject().activeSelf() ? "shown" : "hidden"));
        actionAt = runtime.time().time;
    });
    EXPECT_TRUE(screen->gameObject().activeSelf());
    runtime.step(kLoadingDt);
    EXPECT_EQ(runtime.find("Arena"), nullptr);  // the first 0.1 s only waits
    RunUntilLoaded();
    // The loading screen is taken from the GUI manager before the start is announced, which shows it.
    EXPECT_EQ(log, (std::vector<std::string>{"start, overlay hidden, loader has it yes", "build", "finish",
                                             "action, overlay shown", "hidden"}));
    // The starting value of -1 makes this fail too when the action never ran.
    EXPECT_GE(actionAt, LoadingManager::kWaitBeforeLoad);
    EXPECT_NE(runtime.find("Arena"), nullptr);
    EXPECT_FLOAT_EQ(loader->Progress(), 1.0f);
    EXPECT_FLOAT_EQ(screen->ProgressBar->value(), 1.0f);  // the bar followed the load
    // The overlay must stay for the full hide delay after the action; the small tolerance absorbs
    // rounding in the summed frame times.
    EXPECT_GE(runtime.time().time, actionAt + LoadingManager::kWaitBeforeHide - 1e-6);
}

TEST_F(LoadingManagerTest, TheBarFillsToFullThenTheScreenLetsPressesThroughAndFadesAfterItCanBeRead) {
    loader->LoadScene(SCENE_INDEX::Gameplay);
    float lastShown = 0.0f;
    float shownAtEnd = -1.0f;
    double interactiveAt = -1.0;
    double hiddenAt = -1.0;
    // Ends on the frame the overlay turns inactive. If that never happens, hiddenAt stays -1 and
    // the 0.5 s check below fails.
    for (int i = 0; i < 120 && hiddenAt < 0.0; ++i) {
        runtime.step(kLoadingDt);
        const double now = runtime.time().time;
        const float shown = screen->ProgressBar->FG.get()->fillAmount;
        EXPECT_GE(shown, lastShown) << "the bar never goes back, frame " << i;
        // The load begins at time 0, so the clock is also the time since its start. The bar may
        // lag behind an even fill over kFillSeconds but may not run ahead of it, even though the
        // build itself is instant.
        EXPECT_LE(shown, now / LoadingManager::kFillSeconds + 1e-4) << "an even fill at most, frame " << i;
        lastShown = shown;
        const auto* group = screen->gameObject().getComponent<rt::CanvasGroup>();
        if (loader->IsLoading()) {
            // Overwritten on every loading frame, so it ends up as the fill on the last frame
            // before the load finished.
            shownAtEnd = shown;
            EXPECT_TRUE(group->blocksRaycasts) << "frame " << i;
        } else if (interactiveAt < 0.0) {
            // Keeps the first frame after the load ended; from here on the overlay may still be
            // visible while it fades.
            interactiveAt = now;
        }
        if (interactiveAt >= 0.0 && screen->gameObject().activeSelf()) {
            EXPECT_FALSE(group->blocksRaycasts) << "presses pass the fading overlay, frame " << i;
        }
        if (!screen->gameObject().activeSelf()) hiddenAt = now;
    }
    EXPECT_FLOAT_EQ(shownAtEnd, 1.0f) << "the bar is full before the overlay goes";
    EXPECT_LE(interactiveAt, 0.4 + 1e-6) << "the screen under the overlay answers within 400 ms";
    EXPECT_GE(hiddenAt, 0.5 - 1e-6) << "the overlay is on screen long enough to read";
    // The fade lowers alpha, so it has to be back at 1 once hidden, or the next load would show a
    // transparent screen.
    EXPECT_FLOAT_EQ(screen->gameObject().getComponent<rt::CanvasGroup>()->alpha, 1.0f) << "ready for the next load";
}

// Passing null to LoadScene has two meanings: by default the action set earlier with
// SetSceneAction still runs, once; with the override flag null replaces it and nothing runs.
TEST_F(LoadingManagerTest, AMissingActionKeepsTheEarlierOneUnlessOverridden) {
    struct Case {
        bool overrideNullAction;
        int expectedRuns;
    };
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.overrideNullAction ? "override" : "keep");
        int runs = 0;
        // The action refers to this pass's counter, and the next pass replaces it before loading
        // again.
        loader->SetSceneAction(SCENE_INDEX::Gameplay, [&runs] { ++runs; });
        loader->LoadScene(SCENE_INDEX::Gameplay, nullptr, c.overrideNullAction);
        RunUntilLoaded();
        EXPECT_EQ(runs, c.expectedRuns);
        // The scene keeps its entry in both cases, even when the override left it without an
        // action.
        EXPECT_EQ(loader->SceneLoadedSpecialAction.count(SCENE_INDEX::Gameplay), 1u);
    }
}

TEST_F(LoadingManagerTest, ASceneWithoutABuilderEndsTheLoadWithoutReplacingAnything) {
    runtime.createObject("Stays");
    // No builder was registered for Splash, so the load has nothing to build, yet it still has to
    // show and then hide the overlay.
    loader->LoadScene(SCENE_INDEX::Splash);
    EXPECT_TRUE(screen->gameObject().activeSelf());
    RunUntilLoaded();
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_NE(runtime.find("Stays"), nullptr);
    EXPECT_FALSE(screen->gameObject().activeSelf()) << "the loading screen does not stay over the interface";
}

// An immediate load cancels the one already waiting for the same scene, including its action.
TEST_F(LoadingManagerTest, LoadingNowBuildsAtOnceAndSkipsTheAction) {
    int runs = 0;
    loader->LoadScene(SCENE_INDEX::Gameplay, [&runs] { ++runs; });
    loader->LoadSceneNow(SCENE_INDEX::Gameplay);
    EXPECT_NE(runtime.find("Arena"), nullptr);
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_FALSE(loader->IsLoading());
    // Half a second is well past the wait before a load, so a pending load that had survived would
    // have built or run its action by now.
    for (int i = 0; i < 30; ++i) runtime.step(kLoadingDt);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "build"), 1);
}

}  // namespace
