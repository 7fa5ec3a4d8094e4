/*
 * Composes a front-on figure from distance shapes, painted back to front because later parts cover
 * earlier ones. The accessory name picks extra parts and also their place in that order: cape and
 * ears go behind the limbs, body and head, while visor, horns and hat go in front. Outlined parts
 * pass through Part; eyes and glints are filled without ink. The drop shadow is added once the
 * figure is complete.
 */
#include "SkinIcon.hpp"

#include <glm/vec2.hpp>

#include <algorithm>

#include "IconStyle.hpp"
#include "ShapePainter.hpp"

namespace {

using glm::vec2;
using glm::vec4;

// The figure's parts are small, so its outline is a little thinner than the other icons'.
constexpr float kFigureOutline = 5.0f;
const vec4 kEye(0.08f, 0.08f, 0.1f, 1.0f);
const vec4 kGlint(1.0f);
const vec2 kHead(64.0f, 48.0f);
constexpr float kHeadRadius = 23.0f;

void Part(ShapePainter& painter, const Shape& shape, vec4 colour) {
    painter.outlined(shape, colour, kFigureOutline, kIconInk);
}

void Eyes(ShapePainter& painter) {
    for (float side : {-1.0f, 1.0f}) {
        // With the head at (64, 48) the eyes are centred on (55, 50) and (73, 50).
        const vec2 eye = kHead + vec2(side * 9.0f, 2.0f);
        painter.fill([eye](vec2 p) { return sdf::capsule(p, eye - vec2(0.0f, 3.0f), eye + vec2(0.0f, 3.0f), 3.8f); }, kEye);
        painter.fill([eye](vec2 p) { return sdf::circle(p, eye + vec2(1.2f, -2.8f), 1.6f); }, kGlint);
    }
}

}  // namespace

Canvas DrawSkinIcon(const FigureLook& look) {
    ShapePainter painter(kIconSize, kIconSize);
    const vec4 extra = look.accessoryColour;
    if (look.accessory == "cape") {
        // Taking 3 off the distance grows the polygon by 3 pixels and rounds its corners.
        Part(painter, [](vec2 p) { return sdf::polygon(p, {vec2(42, 64), vec2(86, 64), vec2(108, 112), vec2(20, 112)}) - 3.0f; },
             extra);
    }
    if (look.accessory == "ears") {
        for (float side : {-1.0f, 1.0f}) {
            // Ear centres lie about 26 pixels from the head's centre, just beyond its radius of
            // 23, so the head painted later hides their inner part.
            Part(painter, [side](vec2 p) { return sdf::circle(p, kHead + vec2(side * 19.0f, -18.0f), 9.0f); }, extra);
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        Part(painter, [side](vec2 p) { return sdf::capsule(p, vec2(64 + side * 10, 96), vec2(64 + side * 11, 112), 6.5f); },
             look.limbs);
        Part(painter, [side](vec2 p) { return sdf::capsule(p, vec2(64 + side * 20, 74), vec2(64 + side * 29, 96), 6.0f); },
             look.limbs);
    }
    Part(painter, [](vec2 p) { return sdf::roundBox(p, vec2(64, 84), vec2(20, 18), 10.0f); }, look.body);
    Part(painter, [](vec2 p) { return sdf::circle(p, kHead, kHeadRadius); }, look.head);
    // The visor takes the place of the eyes; any other name, even an unknown one, keeps them.
    if (look.accessory == "visor") {
        Part(painter, [](vec2 p) { return sdf::capsule(p, kHead + vec2(-16, 2), kHead + vec2(16, 2), 7.0f); }, extra);
        painter.fill([](vec2 p) { return sdf::capsule(p, kHead + vec2(-11, -1), kHead + vec2(-4, -1), 1.6f); }, kGlint);
    } else {
        Eyes(painter);
    }
    if (look.accessory == "horns") {
        for (float side : {-1.0f, 1.0f}) {
            Part(painter,
                 [side](vec2 p) {
                     // Mirroring by `side` reverses the direction the points wind in, so
                     // sdf::polygon has to accept both.
                     return sdf::polygon(p, {kHead + vec2(side * 9.0f, -18.0f), kHead + vec2(side * 19.0f, -12.0f),
                                             kHead + vec2(side * 22.0f, -34.0f)}) - 2.0f;
                 },
                 extra);
        }
    }
    if (look.accessory == "hat") {
        Part(painter, [](vec2 p) { return sdf::roundBox(p, kHead + vec2(0, -31), vec2(16, 10), 5.0f); }, extra);
        Part(painter, [](vec2 p) { return sdf::roundBox(p, kHead + vec2(0, -21), vec2(29, 4), 3.0f); }, extra);
    }
    return WithDropShadow(painter.canvas(), kIconShadow);
}
