#include "match/Platform.hpp"

#include <typeinfo>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Transform.hpp"
#include "runtime/Tweens.hpp"
#include "runtime/physics/Collider.hpp"
#include "runtime/physics/RigidBody.hpp"

namespace {
// The switch lives in the runtime, so each runtime (and each test) starts with it off.
struct DebugKeysState {
    bool on = false;
};
}  // namespace

bool& Platform::DebugKeys(rt::Runtime& runtime) {
    return runtime.typeStates().get<DebugKeysState>(typeid(DebugKeysState)).on;
}

void Platform::awake() {
    _rb = getComponent<rt::RigidBody>();
    _initPos = transform().position();
    _initRot = transform().eulerAngles();
    const rt::Collider* collider = getComponent<rt::Collider>();
    _restTop = collider ? collider->bounds().max.y : _initPos.y;
    willFall = true;
}

void Platform::update() {
    rt::Runtime& rt = runtime();
    if (!DebugKeys(rt)) return;
    if (rt.input().keyDown("w")) Show();
    if (rt.input().keyDown("s")) Fall();
}

void Platform::Fall() {
    // A rise still under way would keep lifting a body that gravity now owns.
    runtime().tweens().kill(&transform());
    _rb->setKinematic(false);
}

void Platform::Show() {
    runtime().tweens().kill(&transform());
    _rb->setKinematic(true);
    transform().setPosition(_initPos + kShowDrop * glm::vec3(0.0f, -1.0f, 0.0f));
    transform().setRotation(rt::quatFromEuler(_initRot));
    rt::tweenPositionY(transform(), _initPos.y, kShowSeconds);
}
