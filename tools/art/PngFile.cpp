#include "PngFile.hpp"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "Canvas.hpp"

namespace {

uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void SavePng(const Canvas& canvas, const std::filesystem::path& file) {
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(canvas.width()) * canvas.height() * 4);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const glm::vec4 p = canvas.at(x, y);
            // Fully transparent pixels keep a white colour, so that filtering at an edge in the
            // game blends toward white (the sticker border) rather than toward black.
            const float a = p.a;
            const bool clear = a < 1.0f / 512.0f;
            bytes.push_back(clear ? 255 : ToByte(p.r / a));
            bytes.push_back(clear ? 255 : ToByte(p.g / a));
            bytes.push_back(clear ? 255 : ToByte(p.b / a));
            bytes.push_back(ToByte(a));
        }
    }
    if (!stbi_write_png(file.string().c_str(), canvas.width(), canvas.height(), 4, bytes.data(), canvas.width() * 4)) {
        throw std::runtime_error(file.string() + ": cannot write the picture");
    }
}
