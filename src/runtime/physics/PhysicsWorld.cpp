#include "runtime/physics/PhysicsWorld.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <unordered_map>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/BulletGlue.hpp"
#include "runtime/physics/CapsuleBoxContact.hpp"
#include "runtime/physics/CharacterJoint.hpp"
#include "runtime/physics/Collider.hpp"
#include "runtime/physics/ContactTracker.hpp"
#include "runtime/physics/LibraryWorld.hpp"
#include "runtime/physics/RigidBody.hpp"

// Index: library world - entry and exit - sync - step - queries

namespace rt {

namespace {

constexpr float kMinQueryRadius = 1e-4f;

constexpr int kFilterGroup = btBroadphaseProxy::DefaultFilter;  // pairs are chosen by PairFilter alone
constexpr int kFilterMask = btBroadphaseProxy::AllFilter;

int depthOf(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.parent(); o; o = o->parent()) ++depth;
    return depth;
}

}  // namespace

// --- library world ---

struct PhysicsWorld::Impl {
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
            return mayTouch(*static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                            *static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        }
    };

    PairFilter filter;  // outlives the broadphase that calls it
    // A capsule and a box (a character on a tile) meet through contacts worked out directly.
    CapsuleBoxAlgorithm::CreateFunc capsuleBox;
    CapsuleBoxAlgorithm::CreateFunc boxCapsule;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    LibraryWorld world{&dispatcher, &broadphase, &solver, &configuration};
    ContactTracker contacts;

    // In the order they entered the world: every pass over them runs in that order, so the same
    // scene gives the same simulation.
    std::vector<Collider*> colliders;
    std::vector<RigidBody*> bodies;
    std::vector<CharacterJoint*> joints;
    std::unordered_map<const GameObject*, RigidBody*> bodyByObject;
    std::vector<RigidBody*> writeOrder;

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float killHeight = kDefaultKillHeight;
    float stepSeconds;
    uint32_t nextRegistration = 1;
    uint64_t steps = 0;
    uint64_t bodyGeneration = 1;  // changes whenever a body enters or leaves: cached owners go stale
    bool membershipChanged = false;
    // Joints are gone over only after their bodies change role (enter, leave, turn kinematic or
    // dynamic, enter or leave the library) or a joint changes, or at every sync while one has no
    // connected body in the world: the body above it may change with the hierarchy at any time.
    bool jointsStale = true;
    int unconnectedJoints = 0;
    bool aabbsStale = false;  // moving bodies' boxes are a step behind after a step
    // When the poses seen by the last step were set; none before the first step.
    std::optional<double> lastPosesSetAt;
    // Steps completed since the last step that saw new poses began.
    int stepsSincePoses = 1;
    // Kinematic bodies held by the library, awake at the current step, with their velocities
    // before it and the correction for the motion carried by a dynamic body above them.
    struct HeldMotion {
        RigidBody* body;
        btVector3 linear;
        btVector3 angular;
        glm::vec3 carried;
    };
    std::vector<HeldMotion> heldMotion;

    explicit Impl(float fixedStep) : stepSeconds(fixedStep) {
        world.setGravity(toBullet(gravity));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Boxes of objects at rest are refreshed by the sync when their pose changes.
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_numIterations = kDefaultSolverIterations;
        boxCapsule.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxCapsule);
    }
};

PhysicsWorld::PhysicsWorld(Runtime& runtime) : impl_(std::make_unique<Impl>(runtime.time().fixedDeltaTime)) {}

PhysicsWorld::~PhysicsWorld() = default;

const glm::vec3& PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(toBullet(gravity));
    for (RigidBody* body : impl_->bodies) body->applyGravity(gravity);
}

float PhysicsWorld::killHeight() const { return impl_->killHeight; }

void PhysicsWorld::setKillHeight(float height) { impl_->killHeight = height; }

int PhysicsWorld::solverIterations() const { return impl_->world.getSolverInfo().m_numIterations; }

void PhysicsWorld::setSolverIterations(int iterations) {
    impl_->world.getSolverInfo().m_numIterations = std::max(iterations, 1);
}

PhysicsWorld::LibraryLoad PhysicsWorld::libraryLoad() const {
    const Impl& w = *impl_;
    LibraryLoad load;
    for (const RigidBody* body : w.bodies) load.bodies += body->simulated_ ? 1 : 0;
    load.colliderObjects = w.world.getNumCollisionObjects() - load.bodies;
    load.joints = w.world.getNumConstraints();
    return load;
}

// --- entry and exit ---

void PhysicsWorld::addCollider(Collider& collider) {
    collider.registration_ = impl_->nextRegistration++;
    collider.owner_ = nullptr;
    collider.ownerGeneration_ = 0;
    collider.objectDirty_ = true;
    impl_->colliders.push_back(&collider);
    impl_->membershipChanged = true;
}

void PhysicsWorld::removeCollider(Collider& collider) {
    Impl& w = *impl_;
    const uint32_t registration = collider.registration_;
    setColliderObjectInWorld(collider, false);
    if (collider.isCompoundChild()) {
        // The compound keeps using the shape until its body is rebuilt at the next sync.
        RigidBody& owner = *collider.owner_;
        std::replace(owner.members_.begin(), owner.members_.end(), &collider, static_cast<Collider*>(nullptr));
        if (collider.shape_) owner.retired_.push_back(std::move(collider.shape_));
        owner.dirty_ = true;
    }
    collider.owner_ = nullptr;
    collider.registration_ = 0;
    std::erase(w.colliders, &collider);
    w.membershipChanged = true;
    w.contacts.colliderRemoved(registration);
}

void PhysicsWorld::addBody(RigidBody& body) {
    Impl& w = *impl_;
    body.registration_ = w.nextRegistration++;
    body.dirty_ = true;
    body.parked_ = false;
    ++w.bodyGeneration;
    w.jointsStale = true;
    w.bodies.push_back(&body);
    w.writeOrder.reserve(w.bodies.size());  // the write-back's list never grows in play
    w.bodyByObject.try_emplace(&body.gameObject(), &body);
    w.membershipChanged = true;
}

void PhysicsWorld::removeBody(RigidBody& body) {
    Impl& w = *impl_;
    setSimulated(body, false);
    // Its colliders become static or join a body higher up at the next sync.
    for (Collider* collider : w.colliders)
        if (collider->owner_ == &body) {
            collider->owner_ = nullptr;
            collider->objectDirty_ = true;
        }
    body.body_->setCollisionShape(body.shape_.get());
    while (body.shape_->getNumChildShapes() > 0) body.shape_->removeChildShapeByIndex(body.shape_->getNumChildShapes() - 1);
    body.retired_.clear();
    body.members_.clear();
    body.remoteMembers_ = false;
    if (auto it = w.bodyByObject.find(&body.gameObject()); it != w.bodyByObject.end() && it->second == &body)
        w.bodyByObject.erase(it);
    std::erase(w.bodies, &body);
    ++w.bodyGeneration;
    w.jointsStale = true;
    body.registration_ = 0;
    body.parked_ = false;
    body.idle_ = false;
    body.dirty_ = true;
    w.membershipChanged = true;
}

void PhysicsWorld::addJoint(CharacterJoint& joint) {
    joint.registered_ = true;
    joint.ownGeneration_ = 0;
    impl_->jointsStale = true;
    joint.dirty_ = true;
    impl_->joints.push_back(&joint);
}

void PhysicsWorld::removeJoint(CharacterJoint& joint) {
    removeConstraint(joint);
    joint.registered_ = false;
    std::erase(impl_->joints, &joint);
    impl_->jointsStale = true;
}

void PhysicsWorld::jointsChanged() { impl_->jointsStale = true; }

bool PhysicsWorld::mayTouch(const btCollisionObject& a, const btCollisionObject& b) {
    auto bodyOf = [](const btCollisionObject& object) -> const RigidBody* {
        if (object.getUserIndex() == kBodyObject) return static_cast<const RigidBody*>(object.getUserPointer());
        return static_cast<const Collider*>(object.getUserPointer())->owner_;
    };
    const RigidBody* bodyA = bodyOf(a);
    const RigidBody* bodyB = bodyOf(b);
    return (bodyA || bodyB) && bodyA != bodyB;
}

RigidBody* PhysicsWorld::resolveOwner(const GameObject& object) const {
    const auto& bodies = impl_->bodyByObject;
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto it = bodies.find(o); it != bodies.end()) return it->second;
    return nullptr;
}

// --- sync ---

void PhysicsWorld::prepare() {
    Impl& w = *impl_;
    // Owners (objects may have been re-parented) and shapes (scales may have changed). A body on the
    // collider's own object stays its owner, whatever the hierarchy does, until bodies come or go.
    for (Collider* collider : w.colliders) {
        RigidBody* owner = collider->ownerGeneration_ == w.bodyGeneration ? collider->owner_
                                                                          : resolveOwner(collider->gameObject());
        collider->ownerGeneration_ =
            owner && &owner->gameObject() == &collider->gameObject() ? w.bodyGeneration : 0;
        if (owner != collider->owner_) {
            if (collider->owner_) collider->owner_->dirty_ = true;
            if (owner) owner->dirty_ = true;
            collider->owner_ = owner;
            collider->objectDirty_ = true;
            w.membershipChanged = true;
        }
        const glm::vec3 scale = glm::abs(collider->transform().lossyScale());
        if (collider->shapeDirty_ || scale != collider->builtScale_) {
            if (collider->isCompoundChild())
                collider->owner_->dirty_ = true;  // the body builds its members' shapes
            else
                collider->objectDirty_ = true;
        }
    }
    if (w.membershipChanged) {
        for (RigidBody* body : w.bodies) {
            body->members_.clear();
            body->riders_ = 0;
            body->remoteMembers_ = false;
        }
        for (Collider* collider : w.colliders) {
            RigidBody* owner = collider->owner_;
            if (collider->isCompoundChild()) {
                owner->members_.push_back(collider);
                if (&collider->gameObject() != &owner->gameObject()) owner->remoteMembers_ = true;
            } else if (owner) {
                ++owner->riders_;
            }
        }
        w.membershipChanged = false;
    }
    // Joints first: a kinematic body that anchors a dynamic one stays in the simulation.
    if (w.jointsStale) {
        for (RigidBody* body : w.bodies) body->anchoring_ = false;
        w.unconnectedJoints = 0;
        for (CharacterJoint* joint : w.joints) resolveJoint(*joint);
    }
    for (RigidBody* body : w.bodies) {
        // Both checks inline: most bodies neither change role nor carry colliders on other objects.
        if (body->wantsIdle() != body->idle_) setIdle(*body, !body->idle_);
        if (body->dirty_ || (body->remoteMembers_ && body->membersMoved()))
            rebuildBody(*body);
        else
            syncBody(*body);
    }
    for (Collider* collider : w.colliders) {
        if (collider->isCompoundChild()) {
            setColliderObjectInWorld(*collider, false);
            continue;
        }
        if (collider->objectDirty_ || !collider->object_) rebuildColliderObject(*collider);
        setColliderObjectInWorld(*collider, !collider->owner_ || collider->owner_->simulated_);
        syncColliderObject(*collider);
    }
    if (w.jointsStale) {
        for (CharacterJoint* joint : w.joints) syncJoint(*joint);
        w.jointsStale = w.unconnectedJoints > 0;
    }
}

void PhysicsWorld::prepareQuery() {
    prepare();
    if (impl_->aabbsStale) {
        impl_->world.updateAabbs();
        impl_->aabbsStale = false;
    }
}

void PhysicsWorld::rebuildBody(RigidBody& body) {
    Impl& w = *impl_;
    body.rebuild(w.gravity, w.stepSeconds);
    if (body.kinematic_ || body.comPosition(body.syncedPosition_, body.syncedRotation_).y >= w.killHeight)
        body.parked_ = false;
    setSimulated(body, !body.parked_ && !body.idle_);
    if (body.simulated_) {
        // Contact algorithms were made for the old shapes.
        w.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(body.body_->getBroadphaseHandle(), &w.dispatcher);
        w.world.updateSingleAabb(body.body_.get());
    }
    for (CharacterJoint* joint : w.joints)
        if (joint->builtOwn_ == &body || joint->builtOther_ == &body) joint->refreshFrames();
}

void PhysicsWorld::syncBody(RigidBody& body) {
    Impl& w = *impl_;
    btRigidBody& library = *body.body_;
    if (body.idle_) {
        if (body.idleMotion_.follow(body.transform()))
            library.forceActivationState(DISABLE_DEACTIVATION);
        else
            rest(body);
        return;
    }
    // A body found at rest is watched, so that it is not read again until something above it moves.
    if (body.watch_.unchanged(body.transform())) {
        rest(body);
        return;
    }
    const glm::vec3 position = body.transform().position();
    const glm::quat rotation = body.transform().rotation();
    if (position == body.syncedPosition_ && rotation == body.syncedRotation_) {
        body.watch_.capture(body.transform());
        rest(body);
        return;
    }
    body.watch_.clear();
    body.syncedPosition_ = position;
    body.syncedRotation_ = rotation;
    const btTransform pose(toBullet(rotation), toBullet(body.comPosition(position, rotation)));
    if (body.kinematic_) {
        // Only the target: the library derives the speed of the move from the previous pose.
        library.setWorldTransform(pose);
        library.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // The game moved the body: it goes there and keeps its velocity.
        library.setWorldTransform(pose);
        library.setInterpolationWorldTransform(pose);
        if (body.parked_) {
            if (pose.getOrigin().y() < w.killHeight) return;
            body.parked_ = false;
            setSimulated(body, true);
        }
        library.activate(true);
    }
    if (body.simulated_) w.world.updateSingleAabb(&library);
}

void PhysicsWorld::rest(RigidBody& body) {
    // A kinematic body that stood still for a whole step (its speed is zero) sleeps: pairs of resting
    // objects (neighbouring tiles) are then not tested again, and their contacts stand.
    btRigidBody& library = *body.body_;
    if (!body.kinematic_ || library.getActivationState() == ISLAND_SLEEPING) return;
    body.settleMotion();
    if (library.getLinearVelocity().isZero() && library.getAngularVelocity().isZero())
        library.forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::setIdle(RigidBody& body, bool idle) {
    body.idle_ = idle;
    impl_->jointsStale = true;
    if (!idle) {
        rejoin(body);
        return;
    }
    setSimulated(body, false);
    body.idleMotion_.start({body.syncedPosition_, body.syncedRotation_}, body.stepPose_);
    body.watch_.clear();
}

void PhysicsWorld::rejoin(RigidBody& body) {
    // The library body left with the pose and speed of its last step in the simulation; it comes
    // back with those it has had since, as if it had never left.
    body.settleMotion();
    const RigidBody::Pose& target = body.idleMotion_.target();
    body.syncedPosition_ = target.position;
    body.syncedRotation_ = target.rotation;
    body.stepPose_ = body.idleMotion_.stepPose();
    body.watch_.clear();
    auto frame = [&body](const RigidBody::Pose& pose) {
        return btTransform(toBullet(pose.rotation), toBullet(body.comPosition(pose.position, pose.rotation)));
    };
    btRigidBody& library = *body.body_;
    library.setWorldTransform(frame(target));
    library.setInterpolationWorldTransform(frame(body.stepPose_));
    const int activation = library.getActivationState();
    setSimulated(body, true);
    library.forceActivationState(activation);
}

void PhysicsWorld::setSimulated(RigidBody& body, bool simulated) {
    Impl& w = *impl_;
    if (body.simulated_ == simulated) return;
    w.jointsStale = true;
    if (simulated) {
        w.world.addRigidBody(body.body_.get(), kFilterGroup, kFilterMask);
        if (body.kinematic_) body.body_->forceActivationState(DISABLE_DEACTIVATION);
        body.simulated_ = true;
        return;
    }
    // Joints and riding triggers leave first; the next sync brings them back with the body.
    for (CharacterJoint* joint : w.joints)
        if (joint->builtOwn_ == &body || joint->builtOther_ == &body) removeConstraint(*joint);
    for (Collider* collider : w.colliders)
        if (collider->owner_ == &body) setColliderObjectInWorld(*collider, false);
    w.world.removeRigidBody(body.body_.get());
    body.simulated_ = false;
}

void PhysicsWorld::park(RigidBody& body) {
    body.body_->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body.body_->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body.parked_ = true;
    setSimulated(body, false);
}

void PhysicsWorld::rebuildColliderObject(Collider& collider) {
    setColliderObjectInWorld(collider, false);
    const glm::vec3 scale = glm::abs(collider.transform().lossyScale());
    if (collider.shapeDirty_ || !collider.shape_ || scale != collider.builtScale_) collider.rebuildShape(scale);
    if (!collider.object_) {
        collider.object_ = std::make_unique<btCollisionObject>();
        collider.object_->setUserPointer(&collider);
        collider.object_->setUserIndex(kColliderObject);
    }
    btCollisionObject& object = *collider.object_;
    object.setCollisionShape(collider.shape_.get());
    // A trigger riding a body is moved like a kinematic object; the others stay where they are put.
    int flags = collider.owner_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    object.setFriction(collider.friction_);
    object.setRestitution(collider.restitution_);
    collider.syncedPosition_ = collider.worldCentre();
    collider.syncedRotation_ = collider.transform().rotation();
    collider.watch_.clear();
    object.setWorldTransform(toBullet(collider.syncedPosition_, collider.syncedRotation_));
    collider.objectDirty_ = false;
}

void PhysicsWorld::setColliderObjectInWorld(Collider& collider, bool inWorld) {
    if (collider.objectInWorld_ == inWorld) return;
    btCollisionObject& object = *collider.object_;
    if (inWorld) {
        impl_->world.addCollisionObject(&object, kFilterGroup, kFilterMask);
        // Objects at rest are not tested against each other, nor against sleeping bodies.
        if (collider.owner_)
            object.forceActivationState(DISABLE_DEACTIVATION);
        else
            object.forceActivationState(ISLAND_SLEEPING);
    } else {
        impl_->world.removeCollisionObject(&object);
    }
    collider.objectInWorld_ = inWorld;
}

void PhysicsWorld::syncColliderObject(Collider& collider) {
    if (!collider.objectInWorld_ || collider.watch_.unchanged(collider.transform())) return;
    const glm::vec3 position = collider.worldCentre();
    const glm::quat rotation = collider.transform().rotation();
    if (position == collider.syncedPosition_ && rotation == collider.syncedRotation_) {
        collider.watch_.capture(collider.transform());
        return;
    }
    collider.watch_.clear();
    collider.syncedPosition_ = position;
    collider.syncedRotation_ = rotation;
    collider.object_->setWorldTransform(toBullet(position, rotation));
    impl_->world.updateSingleAabb(collider.object_.get());
}

void PhysicsWorld::resolveJoint(CharacterJoint& joint) {
    Impl& w = *impl_;
    if (joint.ownGeneration_ != w.bodyGeneration) {
        auto own = w.bodyByObject.find(&joint.gameObject());
        joint.own_ = own != w.bodyByObject.end() ? own->second : nullptr;
        joint.ownGeneration_ = w.bodyGeneration;
    }
    RigidBody* ownBody = joint.own_;
    RigidBody* other = joint.connectedBody_.get();
    if (!other || !other->inWorld()) ++w.unconnectedJoints;
    if (!other && joint.gameObject().parent()) other = resolveOwner(*joint.gameObject().parent());
    joint.other_ = other;
    if (!ownBody || !other || other == ownBody || !other->inWorld()) return;
    if (!ownBody->kinematic_) other->anchoring_ = true;
    if (!other->kinematic_) ownBody->anchoring_ = true;
}

void PhysicsWorld::syncJoint(CharacterJoint& joint) {
    Impl& w = *impl_;
    RigidBody* ownBody = joint.own_;
    RigidBody* other = joint.other_;
    // Bodies kept out of the library world as idle count as present: the joint takes its rest pose
    // when its bodies first stand in the world together, whether or not the library holds them.
    auto present = [](const RigidBody* body) { return body->simulated_ || body->idle_; };
    const bool joined = ownBody && present(ownBody) && other != ownBody && (!other || present(other));
    const bool buildable = joined && ownBody->simulated_ && (!other || other->simulated_);
    if (joint.constraint_ &&
        (joint.dirty_ || !buildable || joint.builtOwn_ != ownBody || joint.builtOther_ != other))
        removeConstraint(joint);
    if (joint.constraint_ || !joined) return;
    joint.captureRestPose(*ownBody, other);
    if (!buildable) return;
    joint.build(*ownBody, other);
    // The joined bodies do not collide with each other.
    w.world.addConstraint(joint.constraint_.get(), true);
}

void PhysicsWorld::removeConstraint(CharacterJoint& joint) {
    if (!joint.constraint_) return;
    impl_->world.removeConstraint(joint.constraint_.get());
    joint.constraint_.reset();
    joint.builtOwn_ = nullptr;
    joint.builtOther_ = nullptr;
}

// --- step ---

uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }

void PhysicsWorld::step(float dt, double posesSetAt) {
    Impl& w = *impl_;
    ++w.steps;
    if (dt != w.stepSeconds) {
        w.stepSeconds = dt;
        for (RigidBody* body : w.bodies) body->applyDamping(dt);
    }
    prepare();
    // Kinematic motion seen by this step took the game time between the frames that set the poses,
    // except the part a dynamic body above it carried it (a running character's bones): that part
    // took the physics time between the write-backs. The velocity measured over the frames is
    // corrected by the carrier's velocity times (1 - physics time / frame time). The library
    // measures a body it holds from the previous step, idle ones are measured from the previous
    // step that saw new poses.
    const double since = w.lastPosesSetAt ? posesSetAt - *w.lastPosesSetAt : static_cast<double>(dt);
    const float motionSeconds = since > 0.0 ? static_cast<float>(since) : 0.0f;
    float idleShare = 0.0f;
    float heldShare = 0.0f;
    if (motionSeconds > 0.0f) {
        w.lastPosesSetAt = posesSetAt;
        idleShare = 1.0f - static_cast<float>(w.stepsSincePoses) * dt / motionSeconds;
        heldShare = 1.0f - dt / motionSeconds;
        w.stepsSincePoses = 0;
    }
    w.heldMotion.clear();
    for (RigidBody* body : w.bodies) {
        const bool asleep = body->body_->getActivationState() == ISLAND_SLEEPING;
        body->asleepAtStep_ = asleep;
        // What the library does for the kinematic bodies it holds as a step begins, done for idle ones too.
        if (body->kinematic_ && (body->simulated_ || body->idle_) && !asleep && !btFuzzyZero(dt)) {
            const float share = body->idle_ ? idleShare : heldShare;
            glm::vec3 carried(0.0f);
            if (share != 0.0f)
                if (const RigidBody* carrier = carrierOf(*body))
                    carried = toGlm(carrier->body_->getLinearVelocity()) * share;
            body->recordStepMotion(motionSeconds, carried);
            if (body->simulated_)
                w.heldMotion.push_back(
                    {body, body->body_->getLinearVelocity(), body->body_->getAngularVelocity(), carried});
        }
    }
    w.world.stepSimulation(dt, 0);
    // The library measured its kinematic bodies' motion over the step; they report it over the game
    // time it took, or keep what they had when no new poses came.
    for (const Impl::HeldMotion& held : w.heldMotion) {
        btRigidBody& library = *held.body->body_;
        btVector3 linear = held.linear;
        btVector3 angular = held.angular;
        if (motionSeconds > 0.0f) {
            const float scale = dt / motionSeconds;
            linear = library.getLinearVelocity() * scale + toBullet(held.carried);
            angular = library.getAngularVelocity() * scale;
        }
        library.setLinearVelocity(linear);
        library.setAngularVelocity(angular);
        library.setInterpolationLinearVelocity(linear);
        library.setInterpolationAngularVelocity(angular);
    }
    w.aabbsStale = true;
    ++w.stepsSincePoses;
    writeBack();
    w.contacts.update(w.dispatcher);
}

RigidBody* PhysicsWorld::carrierOf(RigidBody& body) {
    Impl& w = *impl_;
    // Each body remembers the nearest body above it until bodies come or go.
    for (RigidBody* b = &body;;) {
        if (b->aboveGeneration_ != w.bodyGeneration) {
            const GameObject* parent = b->gameObject().parent();
            b->above_ = parent ? resolveOwner(*parent) : nullptr;
            b->aboveGeneration_ = w.bodyGeneration;
        }
        b = b->above_;
        if (!b || (!b->kinematic_ && b->simulated_)) return b;
    }
}

void PhysicsWorld::writeBack() {
    Impl& w = *impl_;
    w.writeOrder.clear();
    for (RigidBody* body : w.bodies) {
        if (!body->simulated_ || body->kinematic_) continue;
        if (body->body_->getCenterOfMassPosition().y() < w.killHeight) park(*body);
        body->depth_ = depthOf(body->gameObject());
        w.writeOrder.push_back(body);
    }
    // A child's world pose is set after its parent's has moved it.
    std::sort(w.writeOrder.begin(), w.writeOrder.end(), [](const RigidBody* l, const RigidBody* r) {
        return l->depth_ != r->depth_ ? l->depth_ < r->depth_ : l->registration_ < r->registration_;
    });
    size_t written = 0;
    for (RigidBody* body : w.writeOrder) {
        // A body asleep through the whole step did not move: while nothing above it moved either,
        // its transform still holds what the last write-back put there.
        if (body->asleepAtStep_ && body->sleeping() && body->watch_.unchanged(body->transform())) continue;
        body->writeBack();
        body->drawStep_ = w.steps;
        w.writeOrder[written++] = body;
    }
    w.writeOrder.resize(written);
    // Read back once all are written, so that the next sync sees only what the game changes.
    for (RigidBody* body : w.writeOrder) body->rememberPose();
}

// --- queries ---

bool PhysicsWorld::acceptsForQuery(const Collider* collider, uint32_t layerMask, bool includeTriggers) const {
    if (!collider || !collider->inWorld() || (collider->isTrigger() && !includeTriggers)) return false;
    const GameObject& object = collider->gameObject();
    if (object.layer < 0 || object.layer > 31 || !(layerMask & (1u << object.layer))) return false;
    return !object.destroyRequested();
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask,
                                                   bool includeTriggers) {
    prepareQuery();
    btSphereShape sphere(std::max(radius, kMinQueryRadius));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(centre)));

    struct Collect : btCollisionWorld::ContactResultCallback {
        const PhysicsWorld* world;
        const btCollisionObject* probe;
        uint32_t layerMask;
        bool includeTriggers;
        std::vector<Collider*> found;

        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int indexA,
                                 const btCollisionObjectWrapper* b, int, int indexB) override {
            const bool probeIsA = a->getCollisionObject() == probe;
            Collider* collider = Collider::fromBullet(*(probeIsA ? b : a)->getCollisionObject(), probeIsA ? indexB : indexA);
            if (world->acceptsForQuery(collider, layerMask, includeTriggers) &&
                std::find(found.begin(), found.end(), collider) == found.end())
                found.push_back(collider);
            return 0.0f;
        }
    } collect;
    collect.world = this;
    collect.probe = &probe;
    collect.layerMask = layerMask;
    collect.includeTriggers = includeTriggers;
    impl_->world.contactTest(&probe, collect);
    return std::move(collect.found);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                uint32_t layerMask, bool includeTriggers) {
    if (!(maxDistance > 0.0f) || glm::dot(direction, direction) < 1e-12f) return std::nullopt;
    prepareQuery();
    return raycastAsStepped(origin, direction, maxDistance, layerMask, includeTriggers);
}

std::optional<RaycastHit> PhysicsWorld::raycastAsStepped(const glm::vec3& origin, const glm::vec3& direction,
                                                        float maxDistance, uint32_t layerMask, bool includeTriggers) {
    if (!(maxDistance > 0.0f) || glm::dot(direction, direction) < 1e-12f) return std::nullopt;
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + glm::normalize(direction) * maxDistance);

    struct Closest : btCollisionWorld::RayResultCallback {
        const PhysicsWorld* world;
        uint32_t layerMask;
        bool includeTriggers;
        RaycastHit hit;

        // Objects with nothing on the ray's layers are passed over before the ray is tested
        // against their shapes (a shadow's ray down passes through its character's bones).
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!RayResultCallback::needsCollision(proxy)) return false;
            const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const auto onLayers = [this](const Collider* c) {
                const int layer = c ? c->gameObject().layer : -1;
                return layer >= 0 && layer <= 31 && (layerMask & (1u << layer));
            };
            if (object.getUserIndex() != kBodyObject) return onLayers(Collider::fromBullet(object, -1));
            const auto* body = static_cast<const RigidBody*>(object.getUserPointer());
            return std::any_of(body->members_.begin(), body->members_.end(), onLayers);
        }

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            // A compound names its child in the triangle index.
            const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            Collider* collider = Collider::fromBullet(*result.m_collisionObject, child);
            if (!world->acceptsForQuery(collider, layerMask, includeTriggers) ||
                result.m_hitFraction >= m_closestHitFraction)
                return m_closestHitFraction;
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                        : result.m_collisionObject->getWorldTransform().getBasis() *
                                                              result.m_hitNormalLocal;
            hit.collider = collider;
            hit.normal = glm::normalize(toGlm(normal));
            return m_closestHitFraction;
        }
    } closest;
    closest.world = this;
    closest.layerMask = layerMask;
    closest.includeTriggers = includeTriggers;
    impl_->world.rayTest(from, to, closest);
    if (!closest.hit.collider) return std::nullopt;
    closest.hit.distance = closest.m_closestHitFraction * maxDistance;
    closest.hit.point = origin + glm::normalize(direction) * closest.hit.distance;
    return closest.hit;
}

}  // namespace rt
