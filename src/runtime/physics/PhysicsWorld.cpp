#include "runtime/physics/PhysicsWorld.hpp"

#include <btBulletDynamicsCommon.h>

namespace rt {

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    Impl() { world.setGravity(btVector3(0, -9.81f, 0)); }
};

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime), impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) { impl_->world.stepSimulation(dt, 0, dt); }

}  // namespace rt
