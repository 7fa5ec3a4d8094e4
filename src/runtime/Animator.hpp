#pragma once
// Animation parameters of a character: floats, triggers, playback speed, an enabled flag and a
// look-at target. A pose driver (the character rig) reads them and moves the bones.
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <string_view>

#include "runtime/Component.hpp"

namespace rt {

class Animator : public Component {
public:
    Animator() : Component(false) {}
    float getFloat(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    // The damped parameter update: moves the value toward `target` by (1 - e^(-dt/damping)) of the gap.
    void setFloatDamped(std::string_view name, float target, float damping, float dt);
    void setTrigger(std::string_view name);
    // True once per trigger set; the pose driver consumes it.
    bool consumeTrigger(std::string_view name);
    bool triggerPending(std::string_view name) const;

    float speed = 1.0f;
    float lookAtWeight = 0.0f;
    glm::vec3 lookAtPosition{0.0f};

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> triggers_;
};

}  // namespace rt
