#pragma once
// The runtime: owns the scene's objects and runs the frame.
//
// The frame (step()), in order:
//   1. platform events: input, focus, pause, quit (the backend fills Input before step); work
//      other threads posted to the main-thread queue runs; a background scene load that may
//      activate is built
//   2. time advances (game clock scaled by timeScale, real clock unscaled)
//   3. physics steps owed by the elapsed game time, each: fixedUpdate, sequences waiting for a
//      physics step, the simulation step, contact and trigger callbacks
//   4. start for new components, then update
//   5. sequences whose wait is over, delayed calls that are due, tweens
//   6. lateUpdate
//   7. the filming camera's view is worked out and the blob shadows find the surface under their
//      casters (headless too), then drawing (a frame hook; none when headless)
//   8. end-of-frame sequences; destroyed objects are removed
// Any step may create objects (they take part from the next step on) and request destruction
// (it takes effect in step 8).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/DelayedCalls.hpp"
#include "runtime/FrameStats.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Haptics.hpp"
#include "runtime/Input.hpp"
#include "runtime/Log.hpp"
#include "runtime/MainThreadQueue.hpp"
#include "runtime/Network.hpp"
#include "runtime/UrlOpener.hpp"
#include "runtime/PoolRegistry.hpp"
#include "runtime/Random.hpp"
#include "runtime/Screen.hpp"
#include "runtime/SequenceScheduler.hpp"
#include "runtime/ShaderWarmup.hpp"
#include "runtime/TemplateRegistry.hpp"
#include "runtime/Time.hpp"
#include "runtime/TweenManager.hpp"
#include "runtime/audio/Audio.hpp"
#include "runtime/render/CameraDirector.hpp"
#include "runtime/render/DrawRegistry.hpp"
#include "runtime/render/RenderSettings.hpp"
#include "runtime/TypeStore.hpp"

namespace rt {

class Preferences;
class PhysicsWorld;
class UIRaycaster;
class OverlayBuilder;
class TextureStore;
class SceneLoadOperation;

// A subsystem stepped by the frame loop (physics, drawing). Kept abstract so headless runs and
// tests can leave drawing out.
class FrameHook {
public:
    virtual ~FrameHook() = default;
    virtual void draw(Runtime&) = 0;
};

class Runtime {
public:
    explicit Runtime(uint64_t seed = 1);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime the game runs on (one per process; tests create and drop their own).
    static Runtime& current();
    static bool exists();

    // --- objects ---
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Builds a template; awake runs on the new tree once it is complete.
    GameObject& instantiate(std::string_view templateName, GameObject* parent = nullptr);
    GameObject& instantiate(std::string_view templateName, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
    void destroy(GameObject& object);
    // Destroys every object not marked persistent, then runs `build` (a scene load).
    void loadScene(const std::function<void(Runtime&)>& build);
    // Starts a background scene load (see SceneLoadOperation); the frame advances it at its start.
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::function<void()> prepare,
                                                       std::function<void(Runtime&)> build, bool prepareOnWorker);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* find(std::string_view name) const;

    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (o->destroyRequested() || !o->activeInHierarchy()) continue;
            for (T* t : o->getComponents<T>()) out.push_back(t);
        }
        return out;
    }

    // --- subsystems ---
    Time& time() { return time_; }
    SequenceScheduler& sequences() { return sequences_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    TweenManager& tweens() { return tweens_; }
    Random& random() { return random_; }
    TemplateRegistry& templates() { return templates_; }
    PoolRegistry& pools() { return pools_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    Network& network() { return network_; }
    UrlOpener& urlOpener() { return urlOpener_; }
    Haptics& haptics() { return haptics_; }
    Audio& audio() { return audio_; }
    RenderSettings& renderSettings() { return renderSettings_; }
    // This frame's view of the camera that films (none when no camera is active), known from the
    // end of lateUpdate on: drawing uses it, and so does game code that asks where a point shows.
    const std::optional<CameraView>& cameraView() const { return cameraView_; }
    const CameraDirector& cameras() const { return cameras_; }
    // The components drawing reads, listed as they wake.
    DrawRegistry& drawRegistry() { return drawRegistry_; }
    // The start-up's request to build shader variants early (answered by the drawing backend).
    ShaderWarmup& shaderWarmup() { return shaderWarmup_; }
    Log& log() { return log_; }
    // Where other threads hand results to the main thread (any thread may post).
    MainThreadQueue& mainThread() { return mainThread_; }
    // Timing figures of drawn frames (the window host records them; an overlay shows overlayText()).
    FrameStats& frameStats() { return frameStats_; }
    TypeStore& typeStates() { return typeStates_; }
    PhysicsWorld& physics();
    bool hasPhysics() const { return physics_ != nullptr; }
    Preferences& preferences();
    void setPreferences(std::unique_ptr<Preferences> preferences);
    void setDrawHook(FrameHook* hook) { drawHook_ = hook; }
    // Whether frames are shown (default yes). A headless run shows none and leaves out work only
    // drawing needs: bone poses of animated characters, effect trails.
    bool showsFrames() const { return showsFrames_; }
    void setShowsFrames(bool shows) { showsFrames_ = shows; }
    UIRaycaster* uiRaycaster() const { return uiRaycaster_; }
    void setUIRaycaster(UIRaycaster* raycaster) { uiRaycaster_ = raycaster; }
    // The interface's 2D overlay, filled each drawn frame; none when nothing draws one.
    OverlayBuilder* overlayBuilder() const { return overlayBuilder_; }
    void setOverlayBuilder(OverlayBuilder* builder) { overlayBuilder_ = builder; }
    // The drawing backend's pictures; none when headless.
    TextureStore* textures() const { return textures_; }
    void setTextures(TextureStore* textures) { textures_ = textures; }

    // --- the frame ---
    void step(float realFrameSeconds);
    // How far game time has gone from the last physics step toward the next one, in [0, 1]:
    // bodies are drawn that far from the step before the last one to the last one.
    float physicsBlend() const;
    // Game seconds the physics steps have reached; during fixedUpdate, the end of the step under way.
    double physicsTime() const { return physicsClock_; }
    void sendFocus(bool focused);
    void sendPause(bool paused);
    // The quit path: every component hears onApplicationQuit, then all objects are destroyed.
    void quit();
    bool quitting() const { return quitting_; }

    // Used by GameObject and Component.
    void componentAttached(Component& component);
    void activate(Component& component);
    void deactivate(Component& component);
    bool building() const { return buildDepth_ > 0; }
    // The objects whose active state a change reaches, innermost change on top: kept from call to
    // call so that switching a tree on or off allocates nothing.
    std::vector<GameObject*>& hierarchyChanges() { return hierarchyChanges_; }

private:
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    // Builds a template; the pose, when given, is set in world space after parenting.
    GameObject& build(std::string_view templateName, GameObject* parent, const Pose* pose);
    // `posesSetAt`: the game time of the frame that last set the scene's transforms.
    void runPhysicsSteps(double posesSetAt);
    void runStarts();
    void flushDestroyed();
    void advanceSceneLoads();
    void beginBuild();
    void endBuild(size_t firstNewObject);

    Time time_;
    SequenceScheduler sequences_;
    DelayedCalls delayedCalls_;
    TweenManager tweens_;
    Random random_;
    TemplateRegistry templates_;
    PoolRegistry pools_;
    Input input_;
    Screen screen_;
    Network network_;
    UrlOpener urlOpener_;
    Haptics haptics_;
    Audio audio_;
    RenderSettings renderSettings_;
    DrawRegistry drawRegistry_;
    CameraDirector cameras_;
    std::optional<CameraView> cameraView_;
    ShaderWarmup shaderWarmup_;
    Log log_;
    MainThreadQueue mainThread_;
    FrameStats frameStats_;
    TypeStore typeStates_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Preferences> preferences_;
    FrameHook* drawHook_ = nullptr;
    bool showsFrames_ = true;
    UIRaycaster* uiRaycaster_ = nullptr;
    OverlayBuilder* overlayBuilder_ = nullptr;
    TextureStore* textures_ = nullptr;

    std::vector<std::shared_ptr<SceneLoadOperation>> sceneLoads_;
    std::vector<GameObject*> hierarchyChanges_;  // before the objects: it outlives them
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;       // attach order
    std::vector<Component*> frameComponents_;  // those with frame callbacks: the hot loops walk only these
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> pendingDestroy_;
    // Working lists kept from call to call so that starting and destroying allocate nothing.
    std::vector<Component*> spareStarts_;
    std::vector<GameObject*> destroyMarks_, spareDestroyBatch_, spareDestroyTree_;
    // Marked destroyed since the lists were last cleaned of them: the cleaning looks each entry up
    // here instead of reading every live component and object (a shot effect ending mid-match
    // would otherwise walk the whole scene).
    std::vector<const Component*> destroyedComponents_;
    std::vector<const GameObject*> destroyedObjects_;
    double physicsClock_ = 0.0;
    int buildDepth_ = 0;
    bool quitting_ = false;
    bool componentsDestroyed_ = false;
};

}  // namespace rt
