#include "runtime/physics/LibraryWorld.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A small fast ball dropped onto a thin plate, in a world of type World; `sweep` gives the ball a
// motion threshold, so the library sweeps it.
template <class World>
struct Drop {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape plateShape{btVector3(2.0f, 0.02f, 2.0f)};
    btSphereShape ballShape{0.05f};
    std::unique_ptr<btRigidBody> plate;
    std::unique_ptr<btRigidBody> ball;

    explicit Drop(bool sweep) {
        plate = std::make_unique<btRigidBody>(0.0f, nullptr, &plateShape);
        world.addRigidBody(plate.get());
        btVector3 inertia;
        ballShape.calculateLocalInertia(1.0f, inertia);
        ball = std::make_unique<btRigidBody>(1.0f, nullptr, &ballShape, inertia);
        ball->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.3f, 1.0f, 0.1f)));
        ball->setLinearVelocity(btVector3(0.5f, -40.0f, 0.0f));
        if (sweep) {
            ball->setCcdMotionThreshold(0.01f);
            ball->setCcdSweptSphereRadius(0.04f);
        }
        world.addRigidBody(ball.get());
    }
    ~Drop() {
        world.removeRigidBody(ball.get());
        world.removeRigidBody(plate.get());
    }
};

bool SameBits(const btTransform& a, const btTransform& b) {
    btTransformFloatData x{}, y{};
    a.serializeFloat(x);
    b.serializeFloat(y);
    return std::memcmp(&x, &y, sizeof(x)) == 0;
}

}  // namespace

// With or without a swept body, every step ends exactly where the library's own world ends it.
TEST(LibraryWorldTest, StepsAsTheLibrarysWorldDoes) {
    for (const bool sweep : {false, true}) {
        SCOPED_TRACE(sweep ? "swept ball" : "ball without sweeping");
        Drop<rt::LibraryWorld> ours(sweep);
        Drop<btDiscreteDynamicsWorld> library(sweep);
        for (int step = 0; step < 90; ++step) {
            ours.world.stepSimulation(1.0f / 60.0f, 0);
            library.world.stepSimulation(1.0f / 60.0f, 0);
            ASSERT_TRUE(SameBits(ours.ball->getWorldTransform(), library.ball->getWorldTransform())) << "step " << step;
            ASSERT_EQ(ours.ball->getHitFraction(), library.ball->getHitFraction());
        }
        // The swept ball stays above the plate; the other passes through it at this speed.
        EXPECT_EQ(ours.ball->getWorldTransform().getOrigin().y() > 0.0f, sweep);
    }
}
