#pragma once
// What every drawn icon shares: size, outline width and colour, and the soft shadow.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "DropShadow.hpp"

inline constexpr int kIconSize = 128;
inline constexpr float kIconOutline = 6.0f;
// Dark navy rather than black: nothing in the game is pure black but eyes.
inline const glm::vec4 kIconInk(43 / 255.0f, 45 / 255.0f, 66 / 255.0f, 1.0f);
inline const ShadowStyle kIconShadow{glm::vec2(0.0f, 3.0f), 2.5f, glm::vec4(kIconInk.r, kIconInk.g, kIconInk.b, 0.35f)};
