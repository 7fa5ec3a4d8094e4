/*
 * Paints the '@' shapes in memory from distance formulas, uploads them to the texture store and
 * keeps the resulting ids by name; a name without '@' goes straight to the store as a picture. A
 * first request runs from resolve through make, paint and upload, and later ones end at the lookup
 * in made_. The kept ids belong to the store that made them, so reset has to run before resolve is
 * given another store.
 */
#include "runtime/ui/BuiltinSprites.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace rt {

namespace {

constexpr int kCircleSize = 128;
constexpr float kRingWidth = 10.0f;
constexpr int kRoundedSize = 128;
constexpr float kCornerRadius = 36.0f;
constexpr int kButtonHeight = 144;
constexpr float kButtonLip = 16.0f;       // height of the darker bottom edge
constexpr float kButtonLipShade = 0.72f;  // brightness of that edge

// Coverage of a shape from its signed distance (negative inside), one pixel of antialiasing.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Folds the point into one quarter and measures it against the box shrunk by r, then takes r off
// again to round the corners. For a 128 by 128 box with r 36, the point (64, 0.5) gives qx -28 and
// qy 35.5, so the distance is 35.5 - 36 = -0.5, which coverage turns into 1.
float roundedBoxDistance(float x, float y, float w, float h, float r) {
    const float qx = std::abs(x - w * 0.5f) - (w * 0.5f - r);
    const float qy = std::abs(y - h * 0.5f) - (h * 0.5f - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// White pixels of the given brightness and coverage, straight alpha.
std::vector<uint8_t> paint(int w, int h, const std::function<glm::vec2(float, float)>& shadeAndCover) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Shapes are sampled at pixel centres, and row 0 is the top of the picture.
            const glm::vec2 sc = shadeAndCover(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
            p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(255.0f * sc.x));
            p[3] = static_cast<uint8_t>(std::lround(255.0f * sc.y));
        }
    return rgba;
}

TextureId upload(TextureStore& textures, int w, int h, const std::vector<uint8_t>& rgba) {
    const TextureId id = textures.create(w, h);
    // An id of 0 means no texture was made, so there is nothing to fill and the 0 goes back to the
    // caller.
    if (id != 0) textures.update(id, 0, 0, w, h, rgba.data());
    return id;
}

TextureId make(TextureStore& textures, std::string_view name) {
    const float c = kCircleSize * 0.5f;
    if (name == "@circle")
        return upload(textures, kCircleSize, kCircleSize, paint(kCircleSize, kCircleSize, [c](float x, float y) {
                          // The radius is 63 in a 128 pixel picture, which leaves room for the
                          // soft edge before the border.
                          return glm::vec2(1.0f, coverage(std::hypot(x - c, y - c) - (c - 1.0f)));
                      }));
    if (name == "@ring")
        return upload(textures, kCircleSize, kCircleSize, paint(kCircleSize, kCircleSize, [c](float x, float y) {
                          const float d = std::hypot(x - c, y - c);
                          // The band is centred on radius 64 - 1 - 5 = 58 and reaches 5 to either
                          // side, so the ring covers radii 53 to 63.
                          return glm::vec2(1.0f, coverage(std::abs(d - (c - 1.0f - kRingWidth * 0.5f)) - kRingWidth * 0.5f));
                      }));
    const float s = static_cast<float>(kRoundedSize);
    if (name == "@rounded")
        return upload(textures, kRoundedSize, kRoundedSize, paint(kRoundedSize, kRoundedSize, [s](float x, float y) {
                          return glm::vec2(1.0f, coverage(roundedBoxDistance(x, y, s, s, kCornerRadius)));
                      }));
    if (name == "@button") {
        const float h = static_cast<float>(kButtonHeight);
        return upload(textures, kRoundedSize, kButtonHeight, paint(kRoundedSize, kButtonHeight, [s, h](float x, float y) {
                          const float body = roundedBoxDistance(x, y, s, h, kCornerRadius);
                          const float face = roundedBoxDistance(x, y, s, h - kButtonLip, kCornerRadius);
                          // The face is the same shape 16 rows shorter, lying over the top 128 of
                          // the 144 rows. What the body has beyond it becomes the lip, with
                          // brightness 0.72 stored as 184; the body alone decides the alpha.
                          const float shade = face <= 0.0f ? 1.0f : kButtonLipShade;
                          return glm::vec2(shade, coverage(body));
                      }));
    }
    return 0;
}

}  // namespace

TextureId BuiltinSprites::resolve(TextureStore* textures, std::string_view name) {
    if (!textures || name.empty()) return 0;
    if (name[0] != '@') return textures->picture(name);
    const std::string key(name);
    if (auto it = made_.find(key); it != made_.end()) return it->second;
    const TextureId id = make(*textures, name);
    // A result of 0 is kept as well, so an unknown '@' name is not tried again until reset.
    made_.emplace(key, id);
    return id;
}

// The borders must contain whatever may not stretch: 40 is more than the corner radius of 36, and
// the button's bottom 56 is that 40 plus the 16 of the lip.
glm::vec4 BuiltinSprites::bordersOf(std::string_view name) {
    if (name == "@rounded") return glm::vec4(kRoundedBorder);
    if (name == "@button") return {kRoundedBorder, kButtonBottomBorder, kRoundedBorder, kRoundedBorder};
    return glm::vec4(0.0f);
}

}  // namespace rt
