#include "runtime/physics/ContactTracker.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "runtime/GameObject.hpp"
#include "runtime/physics/BulletGlue.hpp"
#include "runtime/physics/Collider.hpp"
#include "runtime/physics/RigidBody.hpp"

namespace rt {

namespace {

uint64_t pairKey(uint32_t low, uint32_t high) { return (static_cast<uint64_t>(low) << 32) | high; }

}  // namespace

glm::vec3 ContactTracker::velocityOf(const Collider& collider) {
    return collider.owner_ ? collider.owner_->velocity() : glm::vec3(0.0f);
}

void ContactTracker::gather(btCollisionDispatcher& dispatcher) {
    touches_.clear();
    points_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    // Room for a touch per overlapping pair, with as much again to spare: pairs come and go as
    // the characters move, and the lists then keep what they have.
    const auto room = static_cast<size_t>(manifolds);
    if (touches_.capacity() < room) {
        touches_.reserve(2 * room);
        points_.reserve(2 * room * 4);  // up to four points a pair
    }
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold.getNumContacts();
        if (count == 0) continue;
        // Every point of a manifold belongs to the same two colliders (one manifold per compound child).
        const btManifoldPoint& first = manifold.getContactPoint(0);
        Collider* x = Collider::fromBullet(*manifold.getBody0(), first.m_index0);
        Collider* y = Collider::fromBullet(*manifold.getBody1(), first.m_index1);
        if (!x || !y || x == y || !x->inWorld() || !y->inWorld()) continue;
        const bool swap = y->registration_ < x->registration_;
        Collider* a = swap ? y : x;
        Collider* b = swap ? x : y;
        Touch touch;
        touch.pair = Pair{pairKey(a->registration_, b->registration_), a, b, a->registration_, b->registration_,
                          a->trigger_ || b->trigger_};
        touch.first = static_cast<uint32_t>(points_.size());
        touch.count = static_cast<uint32_t>(count);
        const float towardA = swap ? -1.0f : 1.0f;  // the library's normal points from body 1 to body 0
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& p = manifold.getContactPoint(k);
            points_.push_back({(toGlm(p.getPositionWorldOnA()) + toGlm(p.getPositionWorldOnB())) * 0.5f,
                               toGlm(p.m_normalWorldOnB) * towardA, p.getDistance()});
        }
        touches_.push_back(touch);
    }
    std::sort(touches_.begin(), touches_.end(), [](const Touch& l, const Touch& r) {
        return l.pair.key != r.pair.key ? l.pair.key < r.pair.key : l.first < r.first;
    });
}

void ContactTracker::update(btCollisionDispatcher& dispatcher) {
    gather(dispatcher);
    // Both lists are in key order: one pass finds the pairs that go on (kept as first seen), the new
    // ones and, in key order, the ones that ended.
    merged_.clear();
    ended_.clear();
    // Each holds at most a pair per touch, or per pair known.
    merged_.reserve(touches_.capacity());
    ended_.reserve(pairs_.capacity());
    size_t kept = 0;
    for (size_t t = 0; t < touches_.size(); ++t) {
        const uint64_t key = touches_[t].pair.key;
        if (t > 0 && touches_[t - 1].pair.key == key) {
            touches_[t].entered = false;
            continue;
        }
        while (kept < pairs_.size() && pairs_[kept].key < key) ended_.push_back(pairs_[kept++]);
        const bool known = kept < pairs_.size() && pairs_[kept].key == key;
        touches_[t].entered = !known;
        merged_.push_back(known ? pairs_[kept++] : touches_[t].pair);
    }
    ended_.insert(ended_.end(), pairs_.begin() + static_cast<std::ptrdiff_t>(kept), pairs_.end());
    pairs_.swap(merged_);

    // Exits first: a character stepping from one tile onto the next ends on the new tile.
    for (const Pair& pair : ended_) {
        if (pair.trigger) continue;
        send(Event::Exit, pair, true, 0, 0);
        send(Event::Exit, pair, false, 0, 0);
    }
    for (size_t begin = 0; begin < touches_.size();) {
        size_t end = begin + 1;
        while (end < touches_.size() && touches_[end].pair.key == touches_[begin].pair.key) ++end;
        const Touch& touch = touches_[begin];
        if (!touch.pair.trigger) {
            send(Event::Stay, touch.pair, true, begin, end);
            send(Event::Stay, touch.pair, false, begin, end);
        } else if (touch.entered) {
            send(Event::TriggerEnter, touch.pair, true, begin, end);
            send(Event::TriggerEnter, touch.pair, false, begin, end);
        }
        begin = end;
    }
}

void ContactTracker::colliderRemoved(uint32_t registration) {
    // Its ended pairs go on a stack kept from call to call: a callback below may remove another
    // collider while these are being sent, and that one's pairs go above them until it returns.
    const size_t base = removed_.size();
    size_t keep = 0;
    for (const Pair& pair : pairs_) {
        if (pair.registrationA == registration || pair.registrationB == registration)
            removed_.push_back(pair);
        else
            pairs_[keep++] = pair;
    }
    pairs_.resize(keep);
    const size_t end = removed_.size();
    struct Unwind {
        std::vector<Pair>& stack;
        size_t base;
        ~Unwind() { stack.resize(base); }
    } unwind{removed_, base};
    for (size_t i = base; i < end; ++i) {
        const Pair pair = removed_[i];  // a copy: a nested call may move the stack
        if (pair.trigger) continue;
        const bool survivorIsA = pair.registrationB == registration;
        const Collider& survivor = survivorIsA ? *pair.a : *pair.b;
        if (survivor.gameObject().destroyRequested()) continue;
        send(Event::Exit, pair, survivorIsA, 0, 0, false);
    }
}

void ContactTracker::send(Event event, const Pair& pair, bool toA, size_t begin, size_t end, bool otherMustLive) {
    Collider& self = toA ? *pair.a : *pair.b;
    Collider& other = toA ? *pair.b : *pair.a;
    const uint32_t selfRegistration = toA ? pair.registrationA : pair.registrationB;
    const uint32_t otherRegistration = toA ? pair.registrationB : pair.registrationA;
    auto alive = [&] {
        return self.registration_ == selfRegistration && (!otherMustLive || other.registration_ == otherRegistration);
    };
    if (!alive()) return;
    RigidBody* body = self.owner_;
    GameObject* listeners[2] = {&self.gameObject(),
                                body && &body->gameObject() != &self.gameObject() ? &body->gameObject() : nullptr};
    // Most sides (a tile, a bone) have no component that hears contacts: nothing to work out.
    auto hears = [](const GameObject* object) {
        if (!object) return false;
        for (const auto& component : object->components())
            if (component->hearsContacts() && component->isActiveAndEnabled()) return true;
        return false;
    };
    if (!hears(listeners[0]) && !hears(listeners[1])) return;

    if (depth_ == scratch_.size()) scratch_.emplace_back();
    Collision& collision = scratch_[depth_];
    struct Nesting {
        size_t& depth;
        explicit Nesting(size_t& d) : depth(++d) {}
        ~Nesting() { --depth; }
    } nesting(depth_);
    if (event != Event::TriggerEnter) {
        collision.collider = &other;
        collision.gameObject = &other.gameObject();
        collision.rigidbody = other.owner_;
        collision.thisCollider = &self;
        collision.contacts.clear();
        const float sign = toA ? 1.0f : -1.0f;
        for (size_t t = begin; t < end; ++t)
            for (uint32_t k = 0; k < touches_[t].count; ++k) {
                ContactPoint point = points_[touches_[t].first + k];
                point.normal *= sign;
                collision.contacts.push_back(point);
            }
        collision.relativeVelocity = velocityOf(other) - velocityOf(self);
    }

    for (GameObject* object : listeners) {
        if (!object) continue;
        // By index: a callback may add components.
        for (size_t i = 0; i < object->components().size() && alive(); ++i) {
            Component& component = *object->components()[i];
            if (!component.hearsContacts() || !component.isActiveAndEnabled()) continue;
            switch (event) {
                case Event::Stay:
                    component.onCollisionStay(collision);
                    break;
                case Event::Exit:
                    component.onCollisionExit(collision);
                    break;
                case Event::TriggerEnter:
                    component.onTriggerEnter(other);
                    break;
            }
        }
    }
}

}  // namespace rt
