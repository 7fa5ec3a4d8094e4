#pragma once
#include <cstdint>

// The phone haptic styles the game uses.
enum class HapticKind : int32_t { Success, LightImpact, MediumImpact, RigidImpact, SoftImpact };
