#include "runtime/physics/RigidBody.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/BulletGlue.hpp"
#include "runtime/physics/Collider.hpp"
#include "runtime/physics/PhysicsWorld.hpp"

namespace rt {

namespace {

constexpr float kDefaultFriction = 0.6f;

void requireNonNegativeBodyValue(float value, const char* what) {
    if (!(value >= 0.0f))
        throw std::invalid_argument(std::string("rigid body ") + what + " must be at least 0, got " +
                                    std::to_string(value));
}

// The library damps by (1 - d)^dt each step; this is the d that divides by (1 + k × dt) instead.
float libraryDamping(float perSecond, float stepSeconds) {
    if (perSecond <= 0.0f || stepSeconds <= 0.0f) return 0.0f;
    return 1.0f - std::pow(1.0f + perSecond * stepSeconds, -1.0f / stepSeconds);
}

}  // namespace

RigidBody::RigidBody(float mass, bool kinematic) : Component(false), kinematic_(kinematic) {
    setMass(mass);
    shape_ = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, shape_.get(), btVector3(1.0f, 1.0f, 1.0f));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(kBodyObject);
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);  // gravity is set per body
}

RigidBody::~RigidBody() = default;

// --- settings ---

void RigidBody::setMass(float mass) {
    if (!(mass > 0.0f)) throw std::invalid_argument("rigid body mass must be above 0, got " + std::to_string(mass));
    mass_ = mass;
    dirty_ = true;
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (inWorld()) runtime().physics().jointsChanged();
    if (kinematic) {
        idleMotion_.clearPending();
        body_->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body_->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
    dirty_ = true;
}

void RigidBody::setUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    dirty_ = true;
}

void RigidBody::setLinearDamping(float damping) {
    requireNonNegativeBodyValue(damping, "linear damping");
    linearDamping_ = damping;
    dirty_ = true;
}

void RigidBody::setAngularDamping(float damping) {
    requireNonNegativeBodyValue(damping, "angular damping");
    angularDamping_ = damping;
    dirty_ = true;
}

void RigidBody::setFreezeRotation(bool x, bool y, bool z) {
    freezeRotation_ = glm::bvec3(x, y, z);
    const btVector3 factor(x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f);
    settleMotion();
    body_->setAngularFactor(factor);
    body_->setAngularVelocity(body_->getAngularVelocity() * factor);
}

// --- motion ---

glm::vec3 RigidBody::velocity() const {
    settleMotion();
    return toGlm(body_->getLinearVelocity());
}

void RigidBody::setVelocity(const glm::vec3& velocity) {
    if (kinematic_ || parked_) return;
    settleMotion();  // a body made dynamic this frame keeps the spin of its animation
    body_->setLinearVelocity(toBullet(velocity));
    body_->activate(true);
}

glm::vec3 RigidBody::angularVelocity() const {
    settleMotion();
    return toGlm(body_->getAngularVelocity());
}

void RigidBody::setAngularVelocity(const glm::vec3& velocity) {
    if (kinematic_ || parked_) return;
    settleMotion();
    body_->setAngularVelocity(toBullet(velocity) * body_->getAngularFactor());
    body_->activate(true);
}

void RigidBody::addForce(const glm::vec3& force) {
    if (kinematic_ || parked_) return;
    body_->applyCentralForce(toBullet(force));
    body_->activate(true);
}

void RigidBody::addImpulse(const glm::vec3& impulse) {
    if (kinematic_ || parked_) return;
    // Applied from our own mass: a body made dynamic this frame is still kinematic in the library
    // until the next sync, and its library mass would swallow the impulse.
    settleMotion();
    body_->setLinearVelocity(body_->getLinearVelocity() + toBullet(impulse / mass_));
    body_->activate(true);
}

void RigidBody::addExplosionImpulse(float strength, const glm::vec3& centre, float radius, float upwardModifier) {
    if (kinematic_ || parked_ || !(radius > 0.0f)) return;
    const glm::vec3 d = worldCenterOfMass() - (centre - glm::vec3(0.0f, upwardModifier, 0.0f));
    const float distance = glm::length(d);
    if (distance > radius) return;
    const glm::vec3 direction = distance > 0.0f ? d / distance : glm::vec3(0.0f, 1.0f, 0.0f);
    addImpulse(direction * (strength * (1.0f - distance / radius)));
}

glm::vec3 RigidBody::worldCenterOfMass() const {
    if (inWorld()) runtime().physics().prepare();  // colliders enabled this frame move the centre
    return comPosition(transform().position(), transform().rotation());
}

bool RigidBody::sleeping() const {
    return parked_ || ((simulated_ || idle_) && body_->getActivationState() == ISLAND_SLEEPING);
}

void RigidBody::wakeUp() { body_->activate(true); }

void RigidBody::onEnable() { runtime().physics().addBody(*this); }

void RigidBody::onDisable() {
    if (inWorld()) runtime().physics().removeBody(*this);
}

// --- kept by the physics world ---

glm::vec3 RigidBody::comPosition(const glm::vec3& position, const glm::quat& rotation) const {
    return position + rotation * com_;
}

void RigidBody::placeMember(Collider& member, const glm::vec3& position, const glm::quat& inverseRotation) const {
    if (&member.gameObject() == &gameObject()) {
        member.bodyPosition_ = member.centre() * transform().lossyScale();
        member.bodyRotation_ = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    } else {
        member.bodyPosition_ = inverseRotation * (member.worldCentre() - position);
        member.bodyRotation_ = glm::normalize(inverseRotation * member.transform().rotation());
    }
}

bool RigidBody::membersMoved() const {
    std::optional<glm::vec3> position;  // the body's pose, read once a member on another object needs it
    glm::quat inverseRotation;
    for (Collider* member : members_) {
        if (!member || &member->gameObject() == &gameObject()) continue;
        if (!position) {
            position = transform().position();
            inverseRotation = glm::inverse(transform().rotation());
        }
        const glm::vec3 p = inverseRotation * (member->worldCentre() - *position);
        const glm::quat q = glm::normalize(inverseRotation * member->transform().rotation());
        if (p != member->bodyPosition_ || q != member->bodyRotation_) return true;
    }
    return false;
}

void RigidBody::rebuild(const glm::vec3& gravity, float stepSeconds) {
    settleMotion();  // velocities are kept, measured with the old centre of mass
    body_->setCollisionShape(shape_.get());  // before member shapes are replaced
    while (shape_->getNumChildShapes() > 0) shape_->removeChildShapeByIndex(shape_->getNumChildShapes() - 1);
    retired_.clear();
    std::erase(members_, nullptr);

    const glm::vec3 position = transform().position();
    const glm::quat rotation = transform().rotation();
    const glm::quat inverseRotation = glm::inverse(rotation);

    // Child poses and shares of the mass (by volume, evenly when the shapes have none).
    float totalVolume = 0.0f;
    for (Collider* member : members_) {
        const glm::vec3 scale = glm::abs(member->transform().lossyScale());
        if (member->shapeDirty_ || !member->shape_ || scale != member->builtScale_) member->rebuildShape(scale);
        placeMember(*member, position, inverseRotation);
        totalVolume += member->volume(scale);
    }
    auto share = [&](const Collider& member) {
        return totalVolume > 0.0f ? member.volume(member.builtScale_) / totalVolume
                                  : 1.0f / static_cast<float>(members_.size());
    };
    com_ = glm::vec3(0.0f);
    for (Collider* member : members_) com_ += member->bodyPosition_ * share(*member);

    // Inertia about the centre of mass: each child's own, turned into the body frame, plus its offset.
    glm::mat3 inertia(0.0f);
    for (Collider* each : members_) {
        Collider& member = *each;
        const float childMass = mass_ * share(member);
        btVector3 local;
        member.shape_->calculateLocalInertia(childMass, local);
        const glm::mat3 r = glm::mat3_cast(member.bodyRotation_);
        const glm::vec3 d = member.bodyPosition_ - com_;
        inertia += r * glm::mat3(local.x(), 0.0f, 0.0f, 0.0f, local.y(), 0.0f, 0.0f, 0.0f, local.z()) *
                       glm::transpose(r) +
                   childMass * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
        shape_->addChildShape(btTransform(toBullet(member.bodyRotation_), toBullet(d)), member.shape_.get());
    }
    shape_->recalculateLocalAabb();
    // A lone collider centred on the body is the body's shape itself. Besides being cheaper, this keeps
    // resting contacts steady: the library's compounds drop a child's contact as soon as the tight
    // boxes of the two children part, even by a hair, while a plain shape keeps it within the
    // contact threshold.
    if (members_.size() == 1 && members_.front()->bodyRotation_ == glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
        body_->setCollisionShape(members_.front()->shape_.get());
    // Principal axes are taken as the body's own; a body without colliders gets a unit cube's inertia.
    const btVector3 principal = members_.empty() ? btVector3(1.0f, 1.0f, 1.0f) * (mass_ / 6.0f)
                                                 : btVector3(inertia[0][0], inertia[1][1], inertia[2][2]);

    const int flags = body_->getCollisionFlags() &
                      ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic_) {
        body_->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        // Not flagged static, so the library keeps computing the speed it moves with.
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setMassProps(mass_, principal);
        body_->setCollisionFlags(flags);
        body_->forceActivationState(ACTIVE_TAG);
        body_->setDeactivationTime(0.0f);
    }
    body_->updateInertiaTensor();
    applyGravity(gravity);
    applyDamping(stepSeconds);
    const Collider* material = members_.empty() ? nullptr : members_.front();
    body_->setFriction(material ? material->friction() : kDefaultFriction);
    body_->setRestitution(material ? material->restitution() : 0.0f);

    const btTransform pose(toBullet(rotation), toBullet(comPosition(position, rotation)));
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    syncedPosition_ = position;
    syncedRotation_ = rotation;
    watch_.clear();
    stepPose_ = {position, rotation};
    if (idle_) idleMotion_.start(transform(), stepPose_);
    dirty_ = false;
}

void RigidBody::applyDamping(float stepSeconds) {
    body_->setDamping(libraryDamping(linearDamping_, stepSeconds), libraryDamping(angularDamping_, stepSeconds));
}

void RigidBody::applyGravity(const glm::vec3& gravity) {
    body_->setGravity(useGravity_ && !kinematic_ ? toBullet(gravity) : btVector3(0.0f, 0.0f, 0.0f));
}

void RigidBody::writeBack() {
    const btTransform& pose = body_->getWorldTransform();
    const glm::quat rotation = glm::normalize(toGlm(pose.getRotation()));
    drawFrom_ = {syncedPosition_, syncedRotation_};
    transform().setPosition(toGlm(pose.getOrigin()) - rotation * com_);
    transform().setRotation(rotation);
    drawTo_ = {transform().position(), transform().rotation()};
}

bool RigidBody::drawnPose(float blend, glm::vec3& position, glm::quat& rotation) const {
    if (kinematic_ || !inWorld() || drawStep_ == 0 || drawStep_ != runtime().physics().stepCount()) return false;
    const Transform& t = transform();
    if (t.position() != drawTo_.position || t.rotation() != drawTo_.rotation) return false;
    position = glm::mix(drawFrom_.position, drawTo_.position, blend);
    rotation = nlerp(drawFrom_.rotation, drawTo_.rotation, blend);
    return true;
}

void RigidBody::rememberPose() {
    // Bodies are written parents first: nothing written after this one moved it since its write-back.
    syncedPosition_ = drawTo_.position;
    syncedRotation_ = drawTo_.rotation;
    watch_.capture(transform());
}

void RigidBody::recordStepMotion(float motionSeconds, const glm::vec3& carried) {
    if (!idle_) {
        stepPose_ = {syncedPosition_, syncedRotation_};
    } else if (motionSeconds > 0.0f) {
        idleMotion_.recordStep(motionSeconds);
        carriedCorrection_ = carried;
    }
}

void RigidBody::settleMotion() const {
    if (!idleMotion_.pending()) return;
    idleMotion_.clearPending();
    // The frames the library would have measured the step between, built the way the sync builds them.
    auto frame = [this](const Pose& pose) {
        return btTransform(toBullet(pose.rotation), toBullet(comPosition(pose.position, pose.rotation)));
    };
    btVector3 linear;
    btVector3 angular;
    btTransformUtil::calculateVelocity(frame(idleMotion_.motionStart()), frame(idleMotion_.stepPose()),
                                       idleMotion_.stepSeconds(), linear, angular);
    linear += toBullet(carriedCorrection_);
    body_->setLinearVelocity(linear);
    body_->setAngularVelocity(angular);
    body_->setInterpolationLinearVelocity(linear);
    body_->setInterpolationAngularVelocity(angular);
}

}  // namespace rt
