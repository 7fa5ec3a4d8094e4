#include "runtime/render/FollowCamera.hpp"

#include <gtest/gtest.h>

#include "runtime/Runtime.hpp"

// The camera stands cameraDistance back along its view direction from the framed point: the
// target plus targetOffset, with only followShare of the target's move away from the anchor.
TEST(FollowCamera, FramesTheTargetsPointWithPartOfItsMoveFromTheAnchor) {
    rt::Runtime rt(1);
    rt::GameObject& target = rt.createObject("Target");
    target.transform().localPosition = {4.0f, 0.0f, 2.0f};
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
