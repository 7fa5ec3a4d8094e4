/*
 * Builds the sticker at twice its final size and averages it down near the end. The picture is
 * placed and bitten first, which yields both its colours and its silhouette. Distances to that
 * silhouette shape the white border, the placed picture goes over it, and holes are then cut
 * through both. The shadow comes last, from the finished outline.
 */
#include "StickerMaker.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "Canvas.hpp"
#include "DistanceField.hpp"

namespace {

// The border is grown at this many times the final resolution, then averaged down, so its
// edge is smooth.
constexpr int kSupersample = 2;
// How much of a pixel at `p` (work pixels) the circles leave: 0 well inside one, 1 outside all,
// a pixel's width of smooth edge between.
float Left(glm::vec2 p, const std::vector<StickerCircle>& circles, float scale) {
    // The smallest value wins, so overlapping circles do not multiply their soft edges.
    float left = 1.0f;
    for (const StickerCircle& c : circles)
        left = std::min(left, std::clamp(glm::length(p - c.centre * scale) - c.radius * scale + 0.5f, 0.0f, 1.0f));
    return left;
}

}  // namespace

Canvas MakeSticker(const Canvas& picture, const StickerStyle& style, const StickerShape& shape) {
    const int work = style.size * kSupersample;
    // Room kept on each side for border, blur and offset. With size 160, border 7, blur 4 and
    // offset (0, 3) it is 18, so the picture's longer side gets (160 - 36) * 2 = 248 work pixels.
    const float margin = style.border + 2.0f * style.shadow.blur +
                         std::max(std::abs(style.shadow.offset.x), std::abs(style.shadow.offset.y));
    const float box = (static_cast<float>(style.size) - 2.0f * margin) * kSupersample;
    const float scale = box / static_cast<float>(std::max(picture.width(), picture.height()));
    const float left = 0.5f * (static_cast<float>(work) - scale * static_cast<float>(picture.width()));
    const float top = 0.5f * (static_cast<float>(work) - scale * static_cast<float>(picture.height()));

    Canvas placed(work, work);
    std::vector<bool> silhouette(static_cast<size_t>(work) * work);
    for (int y = 0; y < work; ++y) {
        for (int x = 0; x < work; ++x) {
            const glm::vec2 at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const glm::vec4 p = picture.sample((at.x - left) / scale, (at.y - top) / scale) * Left(at, shape.bites, kSupersample);
            placed.at(x, y) = p;
            silhouette[static_cast<size_t>(y) * work + x] = p.a >= shape.silhouetteAlpha;
        }
    }
    const std::vector<float> distance = DistanceToMask(silhouette, work, work);
    const float reach = style.border * kSupersample;
    Canvas sticker(work, work);
    for (int y = 0; y < work; ++y) {
        for (int x = 0; x < work; ++x) {
            const float d = distance[static_cast<size_t>(y) * work + x];
            // A border of 7 gives a reach of 14: white is full up to d = 13.5 and gone at 14.5.
            sticker.blendOver(x, y, glm::vec4(1.0f), std::clamp(reach - d + 0.5f, 0.0f, 1.0f));
        }
    }
    sticker.drawOver(placed, 0, 0);
    if (!shape.holes.empty())
        for (int y = 0; y < work; ++y)
            for (int x = 0; x < work; ++x)
                sticker.at(x, y) *= Left({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, shape.holes, kSupersample);
    return WithDropShadow(sticker.downsampled(kSupersample), style.shadow);
}
