/*
 * Builds the shadow from the picture's alpha alone: the silhouette is shifted, blurred along rows,
 * then along columns, tinted, and covered by the picture. Two one-dimensional passes give the same
 * result as a square Gaussian at far less cost. The canvas does not grow, so any shadow beyond its
 * edges is cut off.
 */
#include "DropShadow.hpp"

#include <cmath>
#include <vector>

#include "Canvas.hpp"

namespace {

std::vector<float> GaussianKernel(float sigma) {
    // Three standard deviations hold nearly all the weight: a sigma of 2.5 gives radius 8 and 17
    // weights.
    const int radius = static_cast<int>(std::ceil(sigma * 3.0f));
    std::vector<float> kernel(static_cast<size_t>(2 * radius + 1));
    float sum = 0.0f;
    for (int i = -radius; i <= radius; ++i) {
        // A sigma of 0 gives the single weight 1, which means no blur and no division by zero.
        const float w = sigma > 0.0f ? std::exp(-0.5f * static_cast<float>(i * i) / (sigma * sigma)) : (i == 0 ? 1.0f : 0.0f);
        kernel[static_cast<size_t>(i + radius)] = w;
        sum += w;
    }
    // Weights that sum to 1 keep the inside of a large silhouette at full strength.
    for (float& w : kernel) w /= sum;
    return kernel;
}

}  // namespace

Canvas WithDropShadow(const Canvas& picture, const ShadowStyle& style) {
    const int w = picture.width();
    const int h = picture.height();
    // Silhouette moved by the offset (bilinear, so fractional offsets stay smooth).
    std::vector<float> alpha(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Reads backwards: with an offset of 3, row 10 samples at 7.5, the centre of row 7.
            const float sx = static_cast<float>(x) + 0.5f - style.offset.x;
            const float sy = static_cast<float>(y) + 0.5f - style.offset.y;
            alpha[static_cast<size_t>(y) * w + x] = picture.sample(sx, sy).a;
        }
    }
    const std::vector<float> kernel = GaussianKernel(style.blur);
    const int radius = static_cast<int>(kernel.size() / 2);
    std::vector<float> pass(alpha.size(), 0.0f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float sum = 0.0f;
            for (int i = -radius; i <= radius; ++i) {
                const int sx = x + i;
                if (sx >= 0 && sx < w) sum += alpha[static_cast<size_t>(y) * w + sx] * kernel[static_cast<size_t>(i + radius)];
            }
            pass[static_cast<size_t>(y) * w + x] = sum;
        }
    }
    Canvas result(w, h);
    const glm::vec4 shadow = Premultiplied(style.colour);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float sum = 0.0f;
            for (int i = -radius; i <= radius; ++i) {
                const int sy = y + i;
                if (sy >= 0 && sy < h) sum += pass[static_cast<size_t>(sy) * w + x] * kernel[static_cast<size_t>(i + radius)];
            }
            // Scaling all four channels keeps the colour premultiplied.
            result.at(x, y) = shadow * sum;
        }
    }
    result.drawOver(picture, 0, 0);
    return result;
}
