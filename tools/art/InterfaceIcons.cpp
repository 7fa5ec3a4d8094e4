/*
 * Builds each picture from distance functions that are negative inside a shape and positive
 * outside, so shapes combine with min and max and grow when a constant is subtracted. Each drawing
 * function paints from back to front on its own ShapePainter. Outlined icons end in Finished,
 * which adds the shadow, while the plain shapes and the small notification icon return the
 * painter's canvas as it is. InterfacePictures pairs each name with its function, and nothing is
 * drawn until `draw` is called.
 */
#include "InterfaceIcons.hpp"

// Index: style - icons - plain shapes - the list
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "IconStyle.hpp"
#include "ShapePainter.hpp"

namespace {

using glm::vec2;
using glm::vec4;

// --- style: colours of the icons (size, outline and shadow are shared with the skin icons) ---
constexpr float kOutline = kIconOutline;
constexpr float kPi = 3.14159265f;
const vec4 kInk = kIconInk;
const vec4 kWhite(1.0f);
const vec4 kGold(1.0f, 201 / 255.0f, 60 / 255.0f, 1.0f);
const vec4 kGoldRim(232 / 255.0f, 163 / 255.0f, 23 / 255.0f, 1.0f);
const vec4 kGoldHighlight(1.0f, 243 / 255.0f, 176 / 255.0f, 1.0f);
const vec4 kGiftRed(1.0f, 107 / 255.0f, 107 / 255.0f, 1.0f);
const vec4 kRibbon(1.0f, 212 / 255.0f, 59 / 255.0f, 1.0f);
// Half of kIconSize. The coordinates below are written for a 128-pixel square and do not follow a
// change of that constant.
const vec2 kMiddle(64.0f, 64.0f);

// A point is inside when it is inside either shape: distances 3 and -1 give -1. The shapes are
// captured by value, so the result may outlive the arguments.
Shape Union(Shape a, Shape b) {
    return [a, b](vec2 p) { return std::min(a(p), b(p)); };
}

// Negating b swaps its inside and outside: a point 2 pixels deep in b gets at least +2 and falls
// outside the result.
Shape Without(Shape a, Shape b) {
    return [a, b](vec2 p) { return std::max(a(p), -b(p)); };
}

// Call this last, since the shadow is cast by everything painted so far.
Canvas Finished(const ShapePainter& painter) { return WithDropShadow(painter.canvas(), kIconShadow); }

// --- icons ---
Canvas Coin() {
    ShapePainter painter(kIconSize, kIconSize);
    painter.outlined([](vec2 p) { return sdf::circle(p, kMiddle, 48.0f); }, kGoldRim, kOutline, kInk);
    // The face stops at 37 and the coin at 48, which leaves 11 pixels of rim showing.
    painter.fill([](vec2 p) { return sdf::circle(p, kMiddle, 37.0f); }, kGold);
    painter.fill([](vec2 p) { return sdf::star(p, kMiddle + vec2(0.0f, 2.0f), 22.0f, 0.47f) - 1.5f; }, kGoldRim);
    // The highlight: a short arc and a glint toward the top left, where the light comes from.
    painter.fill([](vec2 p) { return sdf::arc(p, kMiddle, 29.0f, 6.0f, -0.75f * kPi, 0.45f); }, kGoldHighlight);
    // Centred about 41.6 pixels from the middle, so with radius 3 the glint stays on the rim.
    painter.fill([](vec2 p) { return sdf::circle(p, kMiddle + vec2(-7.0f, -41.0f), 3.0f); }, kGoldHighlight);
    return Finished(painter);
}

Canvas Gift() {
    ShapePainter painter(kIconSize, kIconSize);
    // The two loops of the bow share one outline and come first, so that the lid covers the lower
    // part of their knot.
    painter.outlined(
        Union([](vec2 p) { return sdf::capsule(p, vec2(64, 38), vec2(45, 24), 8.0f); },
              [](vec2 p) { return sdf::capsule(p, vec2(64, 38), vec2(83, 24), 8.0f); }),
        kRibbon, kOutline, kInk);
    const Shape body = [](vec2 p) { return sdf::roundBox(p, vec2(64, 87), vec2(38, 25), 5.0f); };
    const Shape lid = [](vec2 p) { return sdf::roundBox(p, vec2(64, 52), vec2(46, 12), 5.0f); };
    painter.outlined(body, kGiftRed, kOutline, kInk);
    // The lid follows the body because they overlap between y 62 and 64; it also sticks out 8
    // pixels on each side.
    painter.outlined(lid, kGiftRed, kOutline, kInk);
    for (const Shape& part : {body, lid}) {
        const Shape band = [](vec2 p) { return sdf::roundBox(p, vec2(64, 80), vec2(9, 50), 0.0f); };
        // The larger of two distances is their intersection. The band runs from y 30 to 130, past
        // both parts, so only its long sides show and the part trims its ends.
        painter.fill([part, band](vec2 p) { return std::max(part(p), band(p)); }, kRibbon);
        // The absolute value measures from the band's edge, which makes a 3-pixel line centred on
        // that edge.
        painter.fill([part, band](vec2 p) { return std::max(part(p), std::abs(band(p)) - 1.5f); }, kInk);
    }
    return Finished(painter);
}

Shape Speaker() {
    return [](vec2 p) {
        // Subtracting 3 grows the polygon and rounds its corners: a point 2 pixels outside it gets
        // -1 and counts as inside.
        return sdf::polygon(p, {vec2(24, 52), vec2(40, 52), vec2(60, 34), vec2(60, 94), vec2(40, 76), vec2(24, 76)}) - 3.0f;
    };
}

Canvas SoundOn() {
    ShapePainter painter(kIconSize, kIconSize);
    painter.outlined(Speaker(), kWhite, kOutline, kInk);
    // The waves open 0.8 radians to either side of straight right. With a thickness of 8 they
    // cover 14 to 22 and 32 to 40 pixels from their shared centre.
    painter.outlined(Union([](vec2 p) { return sdf::arc(p, vec2(62, 64), 18.0f, 8.0f, 0.0f, 0.8f); },
                           [](vec2 p) { return sdf::arc(p, vec2(62, 64), 36.0f, 8.0f, 0.0f, 0.8f); }),
                     kWhite, kOutline, kInk);
    return Finished(painter);
}

// `half` is the reach of each stroke along x and along y, and `thickness` is the capsule's radius,
// so a stroke is twice that wide.
Shape Cross(vec2 centre, float half, float thickness) {
    return Union([=](vec2 p) { return sdf::capsule(p, centre - vec2(half), centre + vec2(half), thickness); },
                 [=](vec2 p) { return sdf::capsule(p, centre + vec2(-half, half), centre + vec2(half, -half), thickness); });
}

Canvas SoundOff() {
    ShapePainter painter(kIconSize, kIconSize);
    painter.outlined(Speaker(), kWhite, kOutline, kInk);
    // Reaches from x 72 to 108 (90 ± 18), clear of the speaker, which ends at 63.
    painter.outlined(Cross(vec2(90, 64), 13.0f, 5.0f), kWhite, kOutline, kInk);
    return Finished(painter);
}

// The base of both vibration icons. It paints straight onto the given painter, so call it before
// anything that should lie on top.
void Phone(ShapePainter& painter) {
    painter.outlined([](vec2 p) { return sdf::roundBox(p, kMiddle, vec2(18, 36), 8.0f); }, kWhite, kOutline, kInk);
    painter.fill([](vec2 p) { return sdf::capsule(p, vec2(59, 90), vec2(69, 90), 2.5f); }, kInk);
}

// The zigzag of a buzzing phone beside its side, `side` -1 for left and +1 for right.
Shape Buzz(float side) {
    return [side](vec2 p) {
        // A start value larger than any distance on the icon, so the first segment replaces it.
        float d = 1e9f;
        const float x = 64.0f + side * 40.0f;
        const float ys[] = {42.0f, 53.0f, 64.0f, 75.0f, 86.0f};
        for (int i = 0; i + 1 < 5; ++i) {
            // Odd segments swap their ends so that the line joins up. For side +1 the first runs
            // from x 104 to 112 and the second back to 104; side -1 mirrors this at 24 and 16.
            const float xa = x + side * ((i % 2 == 0) ? 0.0f : 8.0f);
            const float xb = x + side * ((i % 2 == 0) ? 8.0f : 0.0f);
            d = std::min(d, sdf::capsule(p, vec2(xa, ys[i]), vec2(xb, ys[i + 1]), 3.5f));
        }
        return d;
    };
}

Canvas VibrationOn() {
    ShapePainter painter(kIconSize, kIconSize);
    Phone(painter);
    painter.outlined(Union(Buzz(-1.0f), Buzz(1.0f)), kWhite, kOutline, kInk);
    return Finished(painter);
}

Canvas VibrationOff() {
    ShapePainter painter(kIconSize, kIconSize);
    Phone(painter);
    // Painted after the phone, so the slash crosses over it.
    painter.outlined([](vec2 p) { return sdf::capsule(p, vec2(30, 28), vec2(98, 100), 5.0f); }, kWhite, kOutline, kInk);
    return Finished(painter);
}

Canvas Settings() {
    ShapePainter painter(kIconSize, kIconSize);
    const Shape gear = [](vec2 p) {
        float d = sdf::circle(p, kMiddle, 33.0f);
        for (int i = 0; i < 8; ++i) {
            // Turns the point rather than the tooth: the one tooth above the centre is tested
            // eight times, 45 degrees apart.
            const vec2 q = sdf::turned(p, kMiddle, static_cast<float>(i) * kPi / 4.0f);
            // The tooth spans 30 to 48 pixels from the centre and so sinks 3 pixels into the disc
            // of radius 33, leaving no gap.
            d = std::min(d, sdf::roundBox(q, kMiddle + vec2(0.0f, -39.0f), vec2(9.0f, 9.0f), 3.0f));
        }
        // The hole is cut after the teeth are joined, so nothing can fill it again.
        return std::max(d, -sdf::circle(p, kMiddle, 13.0f));
    };
    painter.outlined(gear, kWhite, kOutline, kInk);
    return Finished(painter);
}

Canvas Lock() {
    ShapePainter painter(kIconSize, kIconSize);
    const Shape shackle = [](vec2 p) {
        // An upper half circle whose ends, at x 64 - 21 = 43 and 64 + 21 = 85, are where the legs
        // start. Its thickness of 10 matches the legs' radius of 5.
        float d = sdf::arc(p, vec2(64, 50), 21.0f, 10.0f, -0.5f * kPi, 0.5f * kPi);
        d = std::min(d, sdf::capsule(p, vec2(43, 50), vec2(43, 70), 5.0f));
        return std::min(d, sdf::capsule(p, vec2(85, 50), vec2(85, 70), 5.0f));
    };
    painter.outlined(shackle, kWhite, kOutline, kInk);
    // Covers the lower ends of the shackle, which reach y 75, while the body starts at 58.
    painter.outlined([](vec2 p) { return sdf::roundBox(p, vec2(64, 84), vec2(34, 26), 8.0f); }, kWhite, kOutline, kInk);
    painter.fill(Union([](vec2 p) { return sdf::circle(p, vec2(64, 79), 7.0f); },
                       [](vec2 p) { return sdf::roundBox(p, vec2(64, 89), vec2(3.5f, 10.0f), 2.0f); }),
                 kInk);
    return Finished(painter);
}

Canvas Close() {
    ShapePainter painter(kIconSize, kIconSize);
    painter.outlined(Cross(kMiddle, 28.0f, 10.0f), kWhite, kOutline, kInk);
    return Finished(painter);
}

Canvas Play() {
    ShapePainter painter(kIconSize, kIconSize);
    // The corners' x values average (48 + 48 + 96) / 3 = 64, so the triangle's weight sits on the
    // icon's centre although its box lies to the right.
    painter.outlined([](vec2 p) { return sdf::polygon(p, {vec2(48, 34), vec2(48, 94), vec2(96, 64)}) - 5.0f; }, kWhite,
                     kOutline, kInk);
    return Finished(painter);
}

Canvas Star() {
    ShapePainter painter(kIconSize, kIconSize);
    // Moved down by 4 because the lower tips reach only about 0.81 of the radius; the star then
    // spans roughly y 18 to 108 before it is grown.
    painter.outlined([](vec2 p) { return sdf::star(p, kMiddle + vec2(0.0f, 4.0f), 50.0f, 0.5f) - 4.0f; }, kGold, kOutline, kInk);
    painter.fill([](vec2 p) { return sdf::capsule(p, vec2(50, 52), vec2(56, 42), 3.0f); }, kGoldHighlight);
    return Finished(painter);
}

// A shirt: the skin shop.
Canvas Skins() {
    ShapePainter painter(kIconSize, kIconSize);
    painter.outlined(
        [](vec2 p) {
            // The points go round the shirt in order and mirror each other about x = 64, where the
            // collar dips to y 36. Move them in pairs to keep it even.
            return sdf::polygon(p, {vec2(24, 48), vec2(46, 28), vec2(56, 28), vec2(64, 36), vec2(72, 28), vec2(82, 28),
                                    vec2(104, 48), vec2(92, 62), vec2(84, 56), vec2(84, 102), vec2(44, 102), vec2(44, 56),
                                    vec2(36, 62)}) -
                   3.0f;
        },
        kWhite, kOutline, kInk);
    return Finished(painter);
}

// --- the notification's icons ---
// A flat-topped hexagon: the arena's tile seen from above.
Shape Hexagon(vec2 centre, float radius) {
    return [centre, radius](vec2 p) {
        std::vector<vec2> corners;
        for (int i = 0; i < 6; ++i) {
            // The first corner points right, which puts flat edges at the top and bottom, about
            // 0.87 of the radius from the centre.
            const float a = static_cast<float>(i) * kPi / 3.0f;
            corners.push_back(centre + radius * vec2(std::cos(a), std::sin(a)));
        }
        return sdf::polygon(p, corners);
    };
}

// The small icon: one white tile with a star punched through, a silhouette that reads at any
// size and in one colour.
Canvas NotificationSmall() {
    ShapePainter painter(kIconSize, kIconSize);
    const Shape tile = [](vec2 p) { return Hexagon(kMiddle, 52.0f)(p) - 4.0f; };
    // The star is left transparent rather than painted, so the shape survives when only alpha is
    // used.
    painter.fill(Without(tile, [](vec2 p) { return sdf::star(p, kMiddle + vec2(0.0f, 3.0f), 30.0f, 0.47f); }), kWhite);
    return painter.canvas();
}

// The large icon: a sky-blue tile carrying a gold star sticker with its white border.
Canvas NotificationLarge() {
    const vec4 kTile(110 / 255.0f, 190 / 255.0f, 1.0f, 1.0f);
    const vec4 kTileSide(70 / 255.0f, 140 / 255.0f, 220 / 255.0f, 1.0f);
    ShapePainter painter(kIconSize, kIconSize);
    // The tile's side shows below its top, as a hexagonal prism does from a little above.
    painter.outlined(Union([](vec2 p) { return Hexagon(kMiddle + vec2(0.0f, 8.0f), 48.0f)(p) - 3.0f; },
                           [](vec2 p) { return Hexagon(kMiddle, 48.0f)(p) - 3.0f; }),
                     kTileSide, kOutline, kInk);
    // Repeats the upper hexagon over the side colour, leaving only the lower strip of the side
    // visible.
    painter.fill([](vec2 p) { return Hexagon(kMiddle, 48.0f)(p) - 3.0f; }, kTile);
    const Shape sticker = [](vec2 p) { return sdf::star(p, kMiddle + vec2(0.0f, 2.0f), 30.0f, 0.5f) - 2.0f; };
    // The sticker shape grown by 5 becomes the white border once the gold star is painted over it.
    painter.outlined([sticker](vec2 p) { return sticker(p) - 5.0f; }, kWhite, 3.0f, kInk);
    painter.fill(sticker, kGold);
    painter.fill([](vec2 p) { return sdf::capsule(p, vec2(57, 50), vec2(61, 42), 2.5f); }, kGoldHighlight);
    return Finished(painter);
}

// --- plain shapes: white, no outline, no shadow; the interface tints them ---
Canvas ButtonRounded() {
    ShapePainter painter(kIconSize, kIconSize);
    // A half size of 63 spans 1 to 127, which keeps one pixel clear on every side.
    painter.fill([](vec2 p) { return sdf::roundBox(p, kMiddle, vec2(63.0f), 40.0f); }, kWhite);
    return painter.canvas();
}

Canvas Circle() {
    ShapePainter painter(kIconSize, kIconSize);
    painter.fill([](vec2 p) { return sdf::circle(p, kMiddle, 63.0f); }, kWhite);
    return painter.canvas();
}

Canvas Ring() {
    ShapePainter painter(kIconSize, kIconSize);
    // Radii 63 and 51 leave a band 12 pixels wide.
    painter.fill(Without([](vec2 p) { return sdf::circle(p, kMiddle, 63.0f); },
                         [](vec2 p) { return sdf::circle(p, kMiddle, 51.0f); }),
                 kWhite);
    return painter.canvas();
}

}  // namespace

// --- the list ---
std::vector<InterfacePicture> InterfacePictures() {
    return {
        {"icon_coin", Coin},
        {"icon_gift", Gift},
        {"icon_sound_on", SoundOn},
        {"icon_sound_off", SoundOff},
        {"icon_vibration_on", VibrationOn},
        {"icon_vibration_off", VibrationOff},
        {"icon_settings", Settings},
        {"icon_lock", Lock},
        {"icon_close", Close},
        {"icon_play", Play},
        {"icon_star", Star},
        {"icon_skins", Skins},
        {"icon_0", NotificationSmall},
        {"icon_1", NotificationLarge},
        {"button_rounded", ButtonRounded},
        {"ui_circle", Circle},
        {"ui_ring", Ring},
    };
}
