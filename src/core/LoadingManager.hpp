#pragma once
// Loads a scene in the background behind the loading screen: lets it activate once its data is
// in, announces the start and the end of the load on the global event hub, runs the completion
// action registered for the scene and then hides the loading screen.
#include <functional>
#include <map>
#include <memory>

#include "core/SCENE_INDEX.hpp"
#include "core/Singleton.hpp"
#include "runtime/Ref.hpp"
#include "runtime/Sequence.hpp"

namespace rt {
class SceneLoadOperation;
}

class LoadingManager : public Singleton<LoadingManager> {
public:
    using Action = std::function<void()>;
    // How a scene is made: `prepare` reads its data off the main thread (it touches no scene
    // object; may be empty), `build` creates its objects on the main thread.
    struct Scene {
        std::function<void()> prepare;
        std::function<void(rt::Runtime&)> build;
    };

    // Waits before the load starts, and before the loading screen is hidden once its bar is full.
    static constexpr double kWaitBeforeLoad = 0.1;
    static constexpr double kWaitBeforeHide = 0.05;
    // The bar fills over at least this long; with the wait before the hide and the overlay's
    // fade out, the screen is there long enough to be read while the screen under it answers
    // presses soon after the request.
    static constexpr double kFillSeconds = 0.35;

    // The loading overlay, taken from the interface at the first load.
    rt::Ref<rt::Component> loading;
    std::map<SCENE_INDEX, Action> SceneLoadedSpecialAction;

    void SetScene(SCENE_INDEX index, Scene scene) { scenes_[index] = std::move(scene); }
    void SetSceneAction(SCENE_INDEX scene, Action action);
    void LoadScene(SCENE_INDEX type, Action action = nullptr, bool overrideNullAction = false);
    // For runs that start a match at once: ends a load under way and builds the scene in this
    // call (announcing the end of the load, without the completion action), then hides the
    // loading screen.
    void LoadSceneNow(SCENE_INDEX index);

    // True from a load request until the loading screen has been hidden.
    bool IsLoading() const { return loadingScene_ != SCENE_INDEX::NONE; }
    // The load's progress as the bar shows it: the platform load's progress (0.9 while the scene
    // is held back, 1 once it is built), never ahead of an even fill over kFillSeconds from the
    // request.
    float Progress() const;

protected:
    rt::Sequence LoadSceneAsync(SCENE_INDEX index);

private:
    void FinishLoad(SCENE_INDEX index);
    // Fades the overlay out (`fade`) or hides it at once; either way the load is over.
    void HideLoadingScreen(bool fade = true);

    std::map<SCENE_INDEX, Scene> scenes_;
    std::shared_ptr<rt::SceneLoadOperation> operation_;
    SCENE_INDEX loadingScene_ = SCENE_INDEX::NONE;
    bool built_ = false;
    double requestedAt_ = 0.0;  // game time of the load request
};
