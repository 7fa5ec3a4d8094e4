#include "core/LoadingManager.hpp"

#include <string>

#include "core/EventGlobalManager.hpp"
#include "core/LayerHooks.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/SceneLoadOperation.hpp"

void LoadingManager::SetSceneAction(SCENE_INDEX scene, Action action) { SceneLoadedSpecialAction[scene] = std::move(action); }

void LoadingManager::LoadScene(SCENE_INDEX type, Action action, bool overrideNullAction) {
    if (!loading)
        if (const LayerHooks& hooks = LayerHooks::Of(runtime()); hooks.loadingScreen) loading = hooks.loadingScreen();
    if (action || overrideNullAction) SetSceneAction(type, std::move(action));
    loadingScene_ = type;
    built_ = false;
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnStartLoadScene.Dispatch();
    startSequence(LoadSceneAsync(type));
}

float LoadingManager::Progress() const {
    if (operation_) return operation_->progress();
    return built_ ? 1.0f : 0.0f;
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
    operation_.reset();
    built_ = true;
    // Memory needs no collection pass: objects of the old scene were freed when it was replaced.
    FinishLoad(index);
    co_await rt::seconds(kWaitBeforeHide);
    HideLoadingScreen();
}

void LoadingManager::FinishLoad(SCENE_INDEX index) {
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnFinishLoadScene.Dispatch();
    auto action = SceneLoadedSpecialAction.find(index);
    if (action != SceneLoadedSpecialAction.end() && action->second) action->second();
}

void LoadingManager::HideLoadingScreen() {
    if (rt::Component* screen = loading.get()) screen->gameObject().setActive(false);
    loadingScene_ = SCENE_INDEX::NONE;
}

void LoadingManager::LoadSceneNow(SCENE_INDEX index) {
    stopAllSequences();
    operation_.reset();
    auto scene = scenes_.find(index);
    if (scene != scenes_.end()) {
        if (scene->second.prepare) scene->second.prepare();
        runtime().loadScene(scene->second.build);
    }
    built_ = true;
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnFinishLoadScene.Dispatch();
    HideLoadingScreen();
}
