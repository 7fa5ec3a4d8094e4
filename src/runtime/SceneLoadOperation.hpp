#pragma once
// A scene load in the background. The optional preparation (reading and decoding data; it must
// not touch scene objects) runs on a worker thread where the platform has threads, otherwise on
// the main thread during the first frame. Progress stops at 0.9 once the preparation is done and
// the scene waits, held back, until `allowSceneActivation` is set; the runtime then builds it on
// the main thread at the start of a frame (every object not marked persistent is destroyed first)
// and the load is done.
#include <atomic>
#include <functional>
#include <thread>

namespace rt {

class Runtime;

class SceneLoadOperation {
public:
    // Progress while the scene is prepared and held back.
    static constexpr float kHeldProgress = 0.9f;

    using Prepare = std::function<void()>;
    using Build = std::function<void(Runtime&)>;

    SceneLoadOperation(Prepare prepare, Build build, bool onWorker);
    ~SceneLoadOperation();
    SceneLoadOperation(const SceneLoadOperation&) = delete;
    SceneLoadOperation& operator=(const SceneLoadOperation&) = delete;

    bool allowSceneActivation = false;

    // 0 while preparing, 0.9 once prepared, 1 when the scene is built.
    float progress() const;
    bool isDone() const { return done_; }

    // On the main thread, once a frame (the runtime calls it): builds the scene once it is
    // prepared and allowed to activate.
    void advance(Runtime& runtime);

private:
    Prepare prepare_;
    Build build_;
    std::thread worker_;
    std::atomic<bool> prepared_{false};
    bool done_ = false;
};

// True where worker threads are available (desktop builds; a browser build without threads
// prepares on the main thread).
bool WorkerThreadsAvailable();

}  // namespace rt
