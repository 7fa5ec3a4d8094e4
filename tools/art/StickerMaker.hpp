#pragma once
// Turns a picture into a die-cut sticker: the picture scaled into a square, a white border
// grown around its silhouette (so it reads on any backing colour) and a soft drop shadow.
#include <glm/vec2.hpp>

#include <vector>

#include "DropShadow.hpp"

class Canvas;

// A circle in the sticker's pixels (its top-left corner is 0, 0; y down).
struct StickerCircle {
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
};

// What one picture changes in the die-cut so its outline tells it apart from a look-alike.
struct StickerShape {
    // Bites taken out of the picture before its border is grown: the border follows them.
    std::vector<StickerCircle> bites;
    // Holes punched through the finished sticker, border and all: the backing shows there.
    std::vector<StickerCircle> holes;
    // A pixel at least this opaque belongs to the silhouette the border is grown around (lower
    // takes in a picture's faint parts, such as a trail).
    float silhouetteAlpha = 0.5f;
};

struct StickerStyle {
    int size = 160;         // the square's side, pixels
    float border = 7.0f;    // width of the white border, pixels
    ShadowStyle shadow;
};

Canvas MakeSticker(const Canvas& picture, const StickerStyle& style, const StickerShape& shape = {});
