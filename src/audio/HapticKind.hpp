/*
 * Lists the haptic kinds with their names in audio.json. Their values index the rumbles and are
 * cast to rt::HapticStyle, so both enums must agree in order.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

// The phone haptic styles the game uses.
enum class HapticKind : int32_t { Success, LightImpact, MediumImpact, RigidImpact, SoftImpact };

inline constexpr std::array<std::pair<std::string_view, HapticKind>, 5> kHapticKindNames{{
    {"Success", HapticKind::Success},
    {"LightImpact", HapticKind::LightImpact},
    {"MediumImpact", HapticKind::MediumImpact},
    {"RigidImpact", HapticKind::RigidImpact},
    {"SoftImpact", HapticKind::SoftImpact},
}};
