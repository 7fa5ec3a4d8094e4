/*
 * Turns RGBA pixels into GL textures and hands out ids one above their index in a vector, which
 * leaves 0 free to mean no texture. Pictures are read from disk by name and remembered, while
 * blank textures are made by `create` and filled through `update`. Both kinds pass through `add`,
 * which records the size and mipmap state that later updates check. Entries stay until the
 * destructor, so an id holds for the store's whole life, and the GL context must still be current
 * when the store is destroyed.
 */
#include "runtime/gl/GlTextureStore.hpp"

#include "runtime/gl/GlApi.hpp"
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>

namespace rt::gl {

namespace {
// The next mipmap level of straight RGBA pixels, half the size (rounded down, at least 1): each
// texel is the bilinear sample of the level above at the texel's centre, as the driver's scaled
// copy with linear filtering gives it (weights in 1/256 steps, each blend rounded to 8 bits), so
// the levels are the ones the driver would make. Made here rather than by the driver, which may
// build its copy shaders on first use and stall that frame.
std::vector<uint8_t> halfLevel(const uint8_t* src, int width, int height, int& outWidth, int& outHeight) {
    // The lower bound lets a thin picture go on shrinking along its longer side: 5 by 1 becomes 2
    // by 1, then 1 by 1.
    outWidth = std::max(1, width / 2);
    outHeight = std::max(1, height / 2);
    std::vector<uint8_t> out(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight) * 4);
    const auto texel = [&](int x, int y, int c) {
        // A side that is already 1 has no second texel, so the neighbour at x0 + 1 is clamped back
        // onto the only one.
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return static_cast<int>(src[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                                    static_cast<size_t>(c)]);
    };
    const auto weight = [](float fraction) { return std::clamp(static_cast<int>(fraction * 256.0f), 0, 255); };
    // Adding 128 before the shift rounds to the nearest value: 10 and 13 at weight 128 give 3072
    // >> 8 = 12, where plain truncation would give 11.
    const auto lerp = [](int a, int b, int w) { return (a * (256 - w) + b * w + 128) >> 8; };
    for (int y = 0; y < outHeight; ++y) {
        // Maps the centre of an output row to source rows. From height 4 to 2, row 0 lands at 0.5,
        // an even blend of rows 0 and 1; from height 5 to 2 it lands at 0.75, which leans toward
        // row 1.
        const float v = (static_cast<float>(y) + 0.5f) * static_cast<float>(height) / static_cast<float>(outHeight) - 0.5f;
        const int y0 = static_cast<int>(std::floor(v));
        const int wy = weight(v - static_cast<float>(y0));
        for (int x = 0; x < outWidth; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * static_cast<float>(width) / static_cast<float>(outWidth) - 0.5f;
            const int x0 = static_cast<int>(std::floor(u));
            const int wx = weight(u - static_cast<float>(x0));
            for (int c = 0; c < 4; ++c) {
                const int top = lerp(texel(x0, y0, c), texel(x0 + 1, y0, c), wx);
                const int bottom = lerp(texel(x0, y0 + 1, c), texel(x0 + 1, y0 + 1, c), wx);
                out[(static_cast<size_t>(y) * static_cast<size_t>(outWidth) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)] =
                    static_cast<uint8_t>(lerp(top, bottom, wy));
            }
        }
    }
    return out;
}
}  // namespace

GlTextureStore::GlTextureStore(std::filesystem::path artFolder, std::ostream& warnings)
    : artFolder_(std::move(artFolder)), warnings_(warnings) {}

GlTextureStore::~GlTextureStore() {
    for (const Entry& e : textures_)
        if (e.name) glDeleteTextures(1, &e.name);
}

unsigned GlTextureStore::upload(int width, int height, const uint8_t* rgba, bool mipmapped) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (!mipmapped || !rgba) return name;
    std::vector<uint8_t> level;
    const uint8_t* above = rgba;
    // Goes on until both sides are 1, because mipmapped sampling needs the whole chain: 8 by 2 is
    // followed by 4 by 1, 2 by 1 and 1 by 1.
    for (int w = width, h = height, index = 1; w > 1 || h > 1; ++index) {
        int nextWidth = 0, nextHeight = 0;
        // From the second pass on, `above` points into `level` itself. This works because
        // halfLevel fills a vector of its own, and the old pixels are released only by the
        // assignment, after they have been read.
        level = halfLevel(above, w, h, nextWidth, nextHeight);
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, nextWidth, nextHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        w = nextWidth, h = nextHeight;
        above = level.data();
    }
    return name;
}

TextureId GlTextureStore::add(int width, int height, const uint8_t* rgba, bool mipmapped) {
    Entry e;
    e.size = {width, height};
    e.mipmapped = mipmapped;
    e.name = upload(width, height, rgba, mipmapped);
    textures_.push_back(e);
    // The size after the push is the id, so the first texture gets 1 and sits at index 0.
    return static_cast<TextureId>(textures_.size());
}

TextureId GlTextureStore::picture(std::string_view name) {
    if (name.empty()) return 0;
    if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
    const std::string key(name);
    const std::filesystem::path file = artFolder_ / (key + ".png");
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb convert whatever the file holds to RGBA, the layout `add`
    // expects.
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    TextureId id = 0;
    if (pixels) {
        id = add(w, h, pixels, true);
        stbi_image_free(pixels);
    } else if (!warnedMissing_) {
        warnedMissing_ = true;
        warnings_ << "game: warning: picture " << file.string() << " cannot be read (" << stbi_failure_reason()
                  << "); stickers without a picture show their backing colour\n";
    }
    // A failure is remembered as 0 too, so an unreadable file is not opened again at each request;
    // a file that appears later is not noticed by this store.
    pictures_.emplace(key, id);
    return id;
}

glm::ivec2 GlTextureStore::size(TextureId texture) const {
    if (texture == 0 || texture > textures_.size()) return glm::ivec2(0);
    return textures_[texture - 1].size;
}

TextureId GlTextureStore::create(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    // Uploads real zeros, since a null pointer would leave the contents undefined until the first
    // update.
    std::vector<uint8_t> clear(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    return add(width, height, clear.data(), false);
}

void GlTextureStore::update(TextureId texture, int x, int y, int width, int height, const uint8_t* rgba) {
    if (texture == 0 || texture > textures_.size() || !rgba) return;
    const Entry& e = textures_[texture - 1];
    // A rectangle reaching outside the texture is dropped whole, not cut to fit. One that ends
    // exactly on the edge passes, such as x 8 with width 8 in a texture 16 wide.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > e.size.x || y + height > e.size.y) return;
    glBindTexture(GL_TEXTURE_2D, e.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Writing level 0 does not change the smaller levels, which would go on showing the old pixels
    // when the texture is drawn small.
    if (e.mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
}

unsigned GlTextureStore::glName(TextureId texture) const {
    if (texture == 0 || texture > textures_.size()) return 0;
    return textures_[texture - 1].name;
}

}  // namespace rt::gl
