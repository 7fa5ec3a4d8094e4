#include <gtest/gtest.h>

#include "PhysicsScene.hpp"
#include "runtime/physics/DrawnPoses.hpp"
#include "runtime/physics/PhysicsWorld.hpp"

// Between physics steps a falling body is drawn between its last two step poses, and what it
// carries moves with it; a body code has moved is drawn where it stands.
TEST(DrawnPose, FallingBodyIsDrawnBetweenItsLastTwoSteps) {
    rt::Runtime rt(1);
    rt::GameObject& ball = physics_test::ball(rt, "ball", {0, 20, 0});
    rt::GameObject& hat = rt.createObject("hat", &ball);
    hat.transform().setLocalPosition({0, 1, 0});
    physics_test::run(rt, 10);  // 0.2 s, ten steps

    const float before = rt::DrawnPosition(ball).y;
    EXPECT_FLOAT_EQ(rt.physicsBlend(), 0.0f);
    rt.step(0.01f);  // half a step: no new step
    EXPECT_NEAR(rt.physicsBlend(), 0.5f, 1e-4f);
    const float last = ball.transform().position().y;
    rt.step(0.0f);
    const float mid = rt::DrawnPosition(ball).y;
    EXPECT_LT(mid, before);
    EXPECT_GT(mid, last);

    rt::DrawnPoses poses;
    poses.begin(rt);
    EXPECT_NEAR(poses.position(hat).y, mid + 1.0f, 1e-4f);

    ball.transform().setPosition({0, 50, 0});  // moved by code: drawn where it stands
    EXPECT_FLOAT_EQ(rt::DrawnPosition(ball).y, 50.0f);
}
