/*
 * Swings the hand along its local x on a sine, in unscaled time so that a slowed or halted game
 * clock does not stop it.
 */
#include "match/TutHand.hpp"

#include <cmath>

#include "runtime/Runtime.hpp"
#include "runtime/Transform.hpp"

namespace {
constexpr float kTau = 6.28318530718f;
}

void TutHand::onEnable() {
    // Taken at the first enable alone: a later one may find the hand mid-swing, which would shift
    // the centre.
    if (!_hasBase) {
        _baseX = transform().localPosition().x;
        _hasBase = true;
    }
    _time = 0.0f;
}

void TutHand::update() {
    _time += runtime().time().unscaledDeltaTime;
    const glm::vec3& at = transform().localPosition();
    transform().setLocalPosition({_baseX + travel * std::sin(kTau * _time / seconds), at.y, at.z});
}
