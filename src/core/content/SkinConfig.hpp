#pragma once
// One entry of the skin shop: the skin it sells or shows, and its picture.
#include "core/SKIN.hpp"
#include "runtime/Sprite.hpp"

struct SkinConfig {
    SKIN ID = SKIN::DEFAULT;
    rt::Sprite Icon;
};
