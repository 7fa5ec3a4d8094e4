#pragma once
// Spins its object about one local axis at a constant speed; the other two local angles keep
// their values.
#include <cstdint>

#include "core/ZVBehaviour.hpp"

enum class RotateAxis : int32_t { X = 0, Y = 1, Z = 2 };

class AutoRotate : public ZVBehaviour {
public:
    float Speed = 90.0f;  // degrees per second
    RotateAxis Axis = RotateAxis::Z;
    float newValue = 0.0f;  // the accumulated angle

protected:
    void update() override;
};
