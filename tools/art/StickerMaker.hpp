#pragma once
// Turns a picture into a die-cut sticker: the picture scaled into a square, a white border
// grown around its silhouette (so it reads on any backing colour) and a soft drop shadow.
#include "DropShadow.hpp"

class Canvas;

struct StickerStyle {
    int size = 160;         // the square's side, pixels
    float border = 7.0f;    // width of the white border, pixels
    ShadowStyle shadow;
};

Canvas MakeSticker(const Canvas& picture, const StickerStyle& style);
