#include "runtime/ui/ImageQuads.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

constexpr float kTau = 6.28318530718f;

struct Emit {
    const ImageRect& rect;
    TextureId texture;
    glm::vec4 color;
    bool greyscale;
    std::vector<Quad2D>& out;

    // A part of the rectangle given in fractions of it (0..1 from the top-left), with the same
    // part of the picture.
    void part(glm::vec2 from, glm::vec2 to) const { partUv(from, to, from, to); }
    void partUv(glm::vec2 from, glm::vec2 to, glm::vec2 uvFrom, glm::vec2 uvTo) const {
        const glm::vec2 size = rect.max - rect.min;
        Quad2D q;
        q.min = rect.min + size * from;
        q.max = rect.min + size * to;
        if (q.max.x - q.min.x <= 0.0f || q.max.y - q.min.y <= 0.0f) return;
        q.uvMin = uvFrom;
        q.uvMax = uvTo;
        q.color = color;
        q.texture = texture;
        q.greyscale = greyscale;
        out.push_back(q);
    }
};

void sliced(const Image& image, const Emit& e) {
    const glm::vec2 size = e.rect.max - e.rect.min;
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // Borders in window pixels (left, top, right, bottom order of the cuts), shrunk together
    // when the rectangle is smaller than two borders.
    glm::vec2 lo{image.borders.x, image.borders.w};  // left, top
    glm::vec2 hi{image.borders.z, image.borders.y};  // right, bottom
    lo *= e.rect.pixelScale;
    hi *= e.rect.pixelScale;
    for (int axis = 0; axis < 2; ++axis) {
        const float sum = lo[axis] + hi[axis];
        if (sum > size[axis]) {
            lo[axis] *= size[axis] / sum;
            hi[axis] *= size[axis] / sum;
        }
    }
    const glm::vec2 texSize = glm::vec2(e.rect.textureSize);
    glm::vec2 uvLo{0.25f}, uvHi{0.75f};  // unknown picture size (no backend): any split will do
    if (texSize.x > 0.0f && texSize.y > 0.0f) {
        uvLo = glm::vec2(image.borders.x, image.borders.w) / texSize;
        uvHi = glm::vec2(1.0f) - glm::vec2(image.borders.z, image.borders.y) / texSize;
    }
    const float xs[4] = {0.0f, lo.x / size.x, 1.0f - hi.x / size.x, 1.0f};
    const float ys[4] = {0.0f, lo.y / size.y, 1.0f - hi.y / size.y, 1.0f};
    const float us[4] = {0.0f, uvLo.x, uvHi.x, 1.0f};
    const float vs[4] = {0.0f, uvLo.y, uvHi.y, 1.0f};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            e.partUv({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]});
}

// Radial fill from the top, clockwise (or anticlockwise from the End origin), as vertical strips:
// each strip shows the part of its centre line that lies inside the filled angle.
void radial(const Image& image, const Emit& e, float amount) {
    const float theta = amount * kTau;
    const bool mirror = image.fillOrigin == Image::FillOrigin::End;
    for (int s = 0; s < kRadialStrips; ++s) {
        const float x0 = static_cast<float>(s) / kRadialStrips;
        const float x1 = static_cast<float>(s + 1) / kRadialStrips;
        // Centre line of the strip, from the rectangle's centre, in half-sizes, y up; mirrored for
        // anticlockwise fills so one rule serves both.
        float cx = (x0 + x1) - 1.0f;
        if (mirror) cx = -cx;
        float yLow = -1.0f, yHigh = 1.0f;  // filled part of the line, y up
        if (cx > 0.0f) {
            if (theta <= 0.0f) continue;
            if (theta < kTau * 0.5f) yLow = std::max(-1.0f, cx / std::tan(theta));
        } else {
            if (theta <= kTau * 0.5f) continue;
            if (theta < kTau) yHigh = std::min(1.0f, cx / std::tan(theta));
        }
        if (yHigh <= yLow) continue;
        // To fractions from the top.
        const float top = (1.0f - yHigh) * 0.5f;
        const float bottom = (1.0f - yLow) * 0.5f;
        e.part({x0, top}, {x1, bottom});
    }
}

void filled(const Image& image, const Emit& e) {
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const bool fromStart = image.fillOrigin == Image::FillOrigin::Start;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            if (fromStart)
                e.part({0.0f, 0.0f}, {amount, 1.0f});
            else
                e.part({1.0f - amount, 0.0f}, {1.0f, 1.0f});
            break;
        case Image::FillMethod::Vertical:
            if (fromStart)
                e.part({0.0f, 1.0f - amount}, {1.0f, 1.0f});
            else
                e.part({0.0f, 0.0f}, {1.0f, amount});
            break;
        case Image::FillMethod::Radial360:
            if (amount >= 1.0f)
                e.part({0.0f, 0.0f}, {1.0f, 1.0f});
            else
                radial(image, e, amount);
            break;
    }
}

}  // namespace

void appendImageQuads(const Image& image, const ImageRect& rect, TextureId texture, glm::vec4 color, bool greyscale,
                      std::vector<Quad2D>& out) {
    const Emit e{rect, texture, color, greyscale, out};
    switch (image.type) {
        case Image::Type::Simple:
            e.part({0.0f, 0.0f}, {1.0f, 1.0f});
            break;
        case Image::Type::Sliced:
            sliced(image, e);
            break;
        case Image::Type::Filled:
            filled(image, e);
            break;
    }
}

}  // namespace rt
