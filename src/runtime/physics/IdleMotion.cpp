/*
 * Tracks a transform's pose across physics steps in three slots, addressed by index as the newest
 * target, the pose of the last step and the one before it. One of the start calls sets the slots
 * up, follow notices that the transform has moved, and recordStep shifts the indices without
 * copying poses. Poses taken from a captured chain are computed only when resolve asks for them.
 */
#include "runtime/physics/IdleMotion.hpp"

#include <optional>

#include "runtime/Transform.hpp"

namespace rt {

void IdleMotion::start(const Pose& target, const Pose& step) {
    for (Slot& slot : slots_) slot.chain.clear();
    slots_[0].pose = target;
    slots_[0].resolved = true;
    slots_[1].pose = step;
    slots_[1].resolved = true;
    target_ = 0;
    step_ = 1;
    from_ = 1;
    pending_ = false;
}

void IdleMotion::start(const Transform& transform, const Pose& pose) {
    for (Slot& slot : slots_) slot.chain.clear();
    slots_[0].chain.capture(transform);
    slots_[0].pose = pose;
    slots_[0].resolved = true;
    target_ = step_ = from_ = 0;
    pending_ = false;
}

bool IdleMotion::follow(const Transform& transform) {
    Slot& current = slots_[target_];
    uint8_t free = target_;
    // A slot still used as a step end must not be overwritten. Those ends take at most two of
    // three slots, so one is free: with step_ 2 and from_ 0, slot 1 is chosen.
    if (free == step_ || free == from_)
        for (uint8_t i = 0; i < 3; ++i)
            if (i != step_ && i != from_) free = i;
    Slot& next = slots_[free];
    std::optional<Pose> now;
    if (current.chain.captured()) {
        if (&next != &current) {
            // The usual case: the chain is compared and, moved, kept in one walk.
            if (!next.chain.captureIfChanged(current.chain, transform)) return false;
            next.resolved = false;
            target_ = free;
            return true;
        }
        if (current.chain.unchanged(transform)) return false;
    } else {
        // A target known only as a pose is compared pose to pose, once.
        now = Pose{transform.position(), transform.rotation()};
        if (now->position == current.pose.position && now->rotation == current.pose.rotation) {
            current.chain.capture(transform);
            return false;
        }
    }
    next.chain.capture(transform);
    // Without a pose at hand the slot's old one is stale, and resolve must derive it from the
    // chain.
    next.resolved = now.has_value();
    if (now) next.pose = *now;
    target_ = free;
    return true;
}

void IdleMotion::recordStep(float seconds) {
    // Must come before step_ is replaced, or both ends would name the same slot.
    from_ = step_;
    step_ = target_;
    seconds_ = seconds;
    pending_ = true;
}

const IdleMotion::Pose& IdleMotion::resolve(uint8_t index) {
    Slot& slot = slots_[index];
    if (!slot.resolved) {
        slot.pose = {slot.chain.position(), slot.chain.rotation()};
        slot.resolved = true;
    }
    return slot.pose;
}

}  // namespace rt
