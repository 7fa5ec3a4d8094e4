/*
 * Carries a scene load from unprepared to prepared to done. The constructor, the worker or
 * advance() sets prepared_; only advance() builds and sets done_, so later calls do nothing.
 */
#include "runtime/SceneLoadOperation.hpp"

#include "runtime/Runtime.hpp"

namespace rt {

bool WorkerThreadsAvailable() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

SceneLoadOperation::SceneLoadOperation(Prepare prepare, Build build, bool onWorker)
    : prepare_(std::move(prepare)), build_(std::move(build)) {
    if (!prepare_) {
        prepared_ = true;
        return;
    }
    if (onWorker && WorkerThreadsAvailable()) {
        worker_ = std::thread([this] {
            prepare_();
            prepared_ = true;
        });
    }
}

SceneLoadOperation::~SceneLoadOperation() {
    // A std::thread destroyed while joinable ends the program, and the worker still uses this
    // object's members.
    if (worker_.joinable()) worker_.join();
}

float SceneLoadOperation::progress() const {
    if (done_) return 1.0f;
    return prepared_ ? kHeldProgress : 0.0f;
}

void SceneLoadOperation::advance(Runtime& runtime) {
    if (done_) return;
    if (!prepared_ && !worker_.joinable()) {
        prepare_();
        prepared_ = true;
        // Preparing here uses up the call, so the build comes in a later one.
        return;
    }
    if (!prepared_ || !allowSceneActivation) return;
    if (worker_.joinable()) worker_.join();
    runtime.loadScene(build_);
    done_ = true;
}

}  // namespace rt
