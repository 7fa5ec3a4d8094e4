/*
 * Keeps named floats and latched triggers in two maps filled on first write, so reading a name
 * that was not set gives 0 or false and adds no entry.
 */
#include "runtime/Animator.hpp"

#include <cmath>

namespace rt {

float Animator::getFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Animator::setFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end())
        floats_.emplace(std::string(name), value);
    else
        it->second = value;
}

void Animator::setFloatDamped(std::string_view name, float target, float damping, float dt) {
    const float current = getFloat(name);
    // With damping 0.5 and dt 0.5 the blend is 1 - e^-1, about 0.63, so a value of 0 with target
    // 10 becomes about 6.3. Zero or negative damping jumps straight to the target and keeps the
    // division away from zero.
    const float blend = damping <= 0.0f ? 1.0f : 1.0f - std::exp(-dt / damping);
    setFloat(name, current + (target - current) * blend);
}

void Animator::setTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end())
        triggers_.emplace(std::string(name), true);
    else
        it->second = true;
}

bool Animator::consumeTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}

bool Animator::triggerPending(std::string_view name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

}  // namespace rt
