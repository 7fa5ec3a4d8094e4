/*
 * Carries a scene load from request to uncovered screen as a sequence spread over frames.
 * LoadScene records the request and starts LoadSceneAsync, which drives the platform load, calls
 * FinishLoad and waits for the bar before hiding the overlay. Progress derives the bar from the
 * running operation or, once that is gone, from built_. LoadSceneNow does the work in one call
 * instead. A scene must have been registered with SetScene before either can build it.
 */
#include "core/LoadingManager.hpp"

#include <algorithm>
#include <string>

#include "core/EventGlobalManager.hpp"
#include "core/LayerHooks.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/SceneLoadOperation.hpp"

void LoadingManager::SetSceneAction(SCENE_INDEX scene, Action action) { SceneLoadedSpecialAction[scene] = std::move(action); }

void LoadingManager::LoadScene(SCENE_INDEX type, Action action, bool overrideNullAction) {
    if (!loading)
        if (const LayerHooks& hooks = LayerHooks::Of(runtime()); hooks.loadingScreen) loading = hooks.loadingScreen();
    // A null action normally leaves the one registered earlier in place, to run again;
    // overrideNullAction replaces it with the empty one.
    if (action || overrideNullAction) SetSceneAction(type, std::move(action));
    loadingScene_ = type;
    built_ = false;
    requestedAt_ = runtime().time().time;
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnStartLoadScene.Dispatch();
    startSequence(LoadSceneAsync(type));
}

float LoadingManager::Progress() const {
    const float loaded = operation_ ? operation_->progress() : built_ ? 1.0f : 0.0f;
    // The pacing applies only during a load. With the scene built 0.175 s after the request,
    // loaded is 1 but paced is 0.175 / 0.35, so the bar shows 0.5.
    if (!IsLoading()) return loaded;
    const double paced = (runtime().time().time - requestedAt_) / kFillSeconds;
    return std::min(loaded, static_cast<float>(std::clamp(paced, 0.0, 1.0)));
}

rt::Sequence LoadingManager::LoadSceneAsync(SCENE_INDEX index) {
    co_await rt::seconds(kWaitBeforeLoad);
    auto scene = scenes_.find(index);
    if (scene == scenes_.end()) {
        runtime().log().warning("[LoadingManager] no scene is built for index " + std::to_string(static_cast<int>(index)));
        // Nothing will arrive: the loading screen must not stay over the interface.
        HideLoadingScreen();
        co_return;
    }
    operation_ = runtime().loadSceneAsync(scene->second.prepare, scene->second.build, true);
    while (!operation_->isDone()) {
        // Progress stops at 0.9 while activation is held back: release the scene once its data is in.
        if (operation_->progress() >= rt::SceneLoadOperation::kHeldProgress) operation_->allowSceneActivation = true;
        co_await rt::nextFrame();
    }
    // No wait may come between these two lines: with neither operation_ nor built_ set, Progress
    // would drop back to 0.
    operation_.reset();
    built_ = true;
    // Memory needs no collection pass: objects of the old scene were freed when it was replaced.
    FinishLoad(index);
    while (Progress() < 1.0f) co_await rt::nextFrame();
    co_await rt::seconds(kWaitBeforeHide);
    HideLoadingScreen();
}

// Runs while the overlay is still up and IsLoading is true, so what the action opens appears
// behind it.
void LoadingManager::FinishLoad(SCENE_INDEX index) {
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnFinishLoadScene.Dispatch();
    auto action = SceneLoadedSpecialAction.find(index);
    if (action != SceneLoadedSpecialAction.end() && action->second) action->second();
}

void LoadingManager::HideLoadingScreen(bool fade) {
    // Over first: the overlay's fade ends when a new load starts.
    loadingScene_ = SCENE_INDEX::NONE;
    if (rt::Component* screen = loading.get()) {
        const LayerHooks& hooks = LayerHooks::Of(runtime());
        if (fade && hooks.fadeOutLoadingScreen) hooks.fadeOutLoadingScreen();
        else screen->gameObject().setActive(false);
    }
}

void LoadingManager::LoadSceneNow(SCENE_INDEX index) {
    // A pending LoadSceneAsync must end first, or it would resume later and build its scene over
    // this one.
    stopAllSequences();
    operation_.reset();
    auto scene = scenes_.find(index);
    if (scene != scenes_.end()) {
        if (scene->second.prepare) scene->second.prepare();
        runtime().loadScene(scene->second.build);
    }
    built_ = true;
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnFinishLoadScene.Dispatch();
    HideLoadingScreen(false);
}
