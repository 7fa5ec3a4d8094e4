#pragma once
// One sticker of a theme: the backing put on a tile's (and the board's) sticker slot, and the
// picture shown on it.
#include "runtime/Material.hpp"
#include "runtime/Sprite.hpp"

struct Sticker {
    rt::Material Material;
    rt::Sprite Sprite;
};
