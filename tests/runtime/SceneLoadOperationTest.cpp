/*
 * Follows a scene load from its preparation, on a worker or on the main thread, through the held
 * stage at 0.9 to its activation. The tests start a load with a preparation and a build function,
 * wait until the progress shows that it is held, then set allowSceneActivation and step the
 * runtime. Only that step may run the build, and it replaces the objects that are not marked
 * persistent. The fixture counts the builds to show that each load builds once.
 */
#include "runtime/SceneLoadOperation.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"

namespace {

constexpr float kSceneLoadDt = 1.0f / 60.0f;

// The worker runs on its own: wait for it rather than for a number of frames.
void WaitFor(const std::atomic<bool>& flag) {
    while (!flag) std::this_thread::yield();
}

struct SceneLoadOperationTest : ::testing::Test {
    rt::Runtime runtime{3};
    int builds = 0;
    // Captures this to count the builds, so it must not outlive the fixture.
    std::function<void(rt::Runtime&)> build = [this](rt::Runtime& r) {
        ++builds;
        r.createObject("NewSceneObject");
    };
};

TEST_F(SceneLoadOperationTest, HeldBackAtNineTenthsUntilActivationIsAllowedThenBuiltAtTheNextFrame) {
    runtime.createObject("OldSceneObject");
    runtime.createObject("Kept").markPersistent();
    struct Case {
        bool onWorker;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.onWorker ? "worker" : "main thread");
        std::atomic<bool> prepared{false};
        auto load = runtime.loadSceneAsync([&prepared] { prepared = true; }, build, c.onWorker);
        EXPECT_FALSE(load->isDone());
        runtime.step(kSceneLoadDt);  // the main thread prepares during a frame
        // The flag is set inside the preparation, so the load may reach the held mark a little
        // later; the loop that follows waits for that too.
        WaitFor(prepared);
        while (load->progress() < rt::SceneLoadOperation::kHeldProgress) std::this_thread::yield();
        EXPECT_FLOAT_EQ(load->progress(), 0.9f);
        for (int i = 0; i < 3; ++i) runtime.step(kSceneLoadDt);
        EXPECT_FLOAT_EQ(load->progress(), 0.9f);  // held back: nothing built
        EXPECT_NE(runtime.find("OldSceneObject"), nullptr);

        load->allowSceneActivation = true;
        runtime.step(kSceneLoadDt);
        EXPECT_TRUE(load->isDone());
        EXPECT_FLOAT_EQ(load->progress(), 1.0f);
        EXPECT_EQ(runtime.find("OldSceneObject"), nullptr);  // the old scene is gone
        EXPECT_NE(runtime.find("Kept"), nullptr);            // persistent objects stay
        EXPECT_NE(runtime.find("NewSceneObject"), nullptr);
        // The built object takes the old one's name, so the second round again starts with an
        // "OldSceneObject" that its load has to remove.
        runtime.find("NewSceneObject")->name = "OldSceneObject";
    }
    EXPECT_EQ(builds, 2);
}

TEST_F(SceneLoadOperationTest, PreparationOnAWorkerLeavesTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id preparedOn;
    std::atomic<bool> prepared{false};
    auto load = runtime.loadSceneAsync(
        [&] {
            // Written before the atomic flag is set and read only after the flag was seen, which
            // makes this plain variable safe to share between the threads.
            preparedOn = std::this_thread::get_id();
            prepared = true;
        },
        build, true);
    load->allowSceneActivation = true;
    WaitFor(prepared);
    while (load->progress() < rt::SceneLoadOperation::kHeldProgress) std::this_thread::yield();
    runtime.step(kSceneLoadDt);
    ASSERT_TRUE(load->isDone());
    if (rt::WorkerThreadsAvailable()) {
        EXPECT_NE(preparedOn, mainThread);
    }
    EXPECT_EQ(builds, 1);
}

TEST_F(SceneLoadOperationTest, WithoutPreparationTheSceneIsHeldAtOnceAndBuiltOnce) {
    auto load = runtime.loadSceneAsync(nullptr, build, true);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    load->allowSceneActivation = true;
    runtime.step(kSceneLoadDt);
    // A second frame after the activation must not build the scene again.
    runtime.step(kSceneLoadDt);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(builds, 1);
}

}  // namespace
