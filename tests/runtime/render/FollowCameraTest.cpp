#include "runtime/render/FollowCamera.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "runtime/Runtime.hpp"

// The camera stands cameraDistance back along its view direction from the framed point: the
// target plus targetOffset, with only followShare of the target's move away from the anchor.
TEST(FollowCamera, FramesTheTargetsPointWithPartOfItsMoveFromTheAnchor) {
    rt::Runtime rt(1);
    rt::GameObject& target = rt.createObject("Target");
    target.transform().setLocalPosition({4.0f, 0.0f, 2.0f});
    rt::GameObject& o = rt.createObject("Camera");
    auto& camera = o.addComponent<rt::FollowCamera>();
    camera.follow = &target;
    camera.viewDirection = {0.0f, -1.0f, 1.0f};
    camera.cameraDistance = std::sqrt(2.0f) * 10.0f;
    camera.targetOffset = {0.0f, 1.0f, 3.0f};
    camera.followShare = {0.5f, 1.0f, 1.0f};
    camera.followAnchor = {2.0f, 0.0f, 0.0f};
    camera.snap();
    // Framed point: x 2 + (4 - 2) × 0.5 = 3, y 1, z 2 + 3 = 5; then 10 back and 10 up.
    const glm::vec3 at = o.transform().position();
    EXPECT_NEAR(at.x, 3.0f, 1e-4f);
    EXPECT_NEAR(at.y, 11.0f, 1e-4f);
    EXPECT_NEAR(at.z, -5.0f, 1e-4f);
}

// A shake jolts the view on top of the follow and leaves it where the follow alone would have put
// it; it runs in real time, so it plays while game time stands still.
TEST(FollowCamera, AShakeJoltsTheViewAndLeavesTheFollowWhereItWas) {
    const auto makeRig = [](rt::Runtime& rt) -> rt::FollowCamera& {
        rt::GameObject& target = rt.createObject("Target");
        target.transform().setLocalPosition({1.0f, 0.0f, 2.0f});
        auto& camera = rt.createObject("Camera").addComponent<rt::FollowCamera>();
        camera.follow = &target;
        camera.damping = 0.2f;
        camera.snap();
        return camera;
    };
    rt::Runtime still(1), shaken(1);
    rt::FollowCamera& a = makeRig(still);
    rt::FollowCamera& b = makeRig(shaken);
    shaken.time().timeScale = 0.0f;
    b.shake(0.5f, 0.3f);
    float largest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        shaken.step(1.0f / 60.0f);
        largest = std::max(largest, glm::length(b.transform().position() - b.desiredPosition()));
    }
    EXPECT_GT(largest, 0.1f) << "the view jolts while game time stands still";
    EXPECT_LE(largest, 0.5f * std::sqrt(2.25f) + 1e-4f);
    shaken.time().timeScale = 1.0f;
    for (int i = 0; i < 60; ++i) {
        still.step(1.0f / 60.0f);
        shaken.step(1.0f / 60.0f);
    }
    EXPECT_EQ(b.shakeOffset(), glm::vec3(0.0f));
    EXPECT_LT(glm::length(a.transform().position() - b.transform().position()), 1e-4f);
}
