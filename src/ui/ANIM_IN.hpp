#pragma once
// How a panel enters.
#include <cstdint>

enum class ANIM_IN : int32_t { NONE = 0, FROM_TOP = 1, FROM_LEFT = 2, FROM_RIGHT = 3, FROM_BOT = 4, FADE_ALPHA = 5, FROM_SCALE = 6 };
