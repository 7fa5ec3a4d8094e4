#pragma once
// The rigid-body world on which the frame loop runs its physics steps.
#include <memory>

namespace rt {

class Runtime;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Advances the simulation by one step, then runs the contact and trigger callbacks.
    void step(float dt);

private:
    struct Impl;
    Runtime& runtime_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
