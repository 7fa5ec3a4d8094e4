#pragma once
// Which colliders touch, step after step, and the callbacks that follow from it: stay for every
// touching solid pair each step, exit once when a pair stops touching, trigger enter once when a pair
// with a trigger starts touching. Both objects of a pair hear them, and so does the object of the
// rigid body a collider moves with when that is another object.
#include <cstdint>
#include <deque>
#include <vector>

#include "runtime/physics/Collision.hpp"

class btCollisionDispatcher;

namespace rt {

class Collider;
class Component;

class ContactTracker {
public:
    // Reads the touching pairs after a step and runs the callbacks.
    void update(btCollisionDispatcher& dispatcher);
    // A collider has left the world (it was in it under `registration`): its pairs end now and the
    // other side of each hears exit, if that side is still in the world and its object is not being
    // destroyed.
    void colliderRemoved(uint32_t registration);

private:
    // A pair as first seen; `a` is the side with the lower registration.
    struct Pair {
        uint64_t key = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        uint32_t registrationA = 0;
        uint32_t registrationB = 0;
        bool trigger = false;
    };
    // Touching this step; its points are points_[first, first + count), normals toward `a`.
    struct Touch {
        Pair pair;
        uint32_t first = 0;
        uint32_t count = 0;
        bool entered = false;
    };
    enum class Event { Stay, Exit, TriggerEnter };

    void gather(btCollisionDispatcher& dispatcher);
    static glm::vec3 velocityOf(const Collider& collider);
    // Sends `event` to side a (toA) or b of the pair about the other side, with the points of
    // touches_[begin, end) as contacts. Stops as soon as the receiving side, or the other side when
    // `otherMustLive`, has left the world.
    void send(Event event, const Pair& pair, bool toA, size_t begin, size_t end, bool otherMustLive = true);

    // The touching pairs ordered by key, and the next step's list being merged from them: flat and
    // swapped so that a steady game keeps their capacity and allocates nothing.
    std::vector<Pair> pairs_;
    std::vector<Pair> merged_;
    std::vector<Touch> touches_;
    std::vector<ContactPoint> points_;
    std::vector<Pair> ended_;
    std::vector<Pair> removed_;  // the pairs of removed colliders being sent, innermost call on top
    std::deque<Collision> scratch_;  // one per nesting level: a callback may end pairs and so call back
    size_t depth_ = 0;
};

}  // namespace rt
