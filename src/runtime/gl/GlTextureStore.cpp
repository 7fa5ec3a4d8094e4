#include "runtime/gl/GlTextureStore.hpp"

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include <glm/vec2.hpp>

namespace rt::gl {

GlTextureStore::GlTextureStore(std::filesystem::path artFolder, std::ostream& warnings)
    : artFolder_(std::move(artFolder)), warnings_(warnings) {}

GlTextureStore::~GlTextureStore() {
    for (const Entry& e : textures_)
        if (e.name) glDeleteTextures(1, &e.name);
}

TextureId GlTextureStore::add(int width, int height, const uint8_t* rgba, bool mipmapped) {
    Entry e;
    e.size = {width, height};
    e.mipmapped = mipmapped;
    glGenTextures(1, &e.name);
    glBindTexture(GL_TEXTURE_2D, e.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    textures_.push_back(e);
    return static_cast<TextureId>(textures_.size());
}

TextureId GlTextureStore::picture(std::string_view name) {
    if (name.empty()) return 0;
    const std::string key(name);
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    const std::filesystem::path file = artFolder_ / (key + ".png");
    int w = 0, h = 0, channels = 0;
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
    pictures_.emplace(key, id);
    return id;
}

glm::ivec2 GlTextureStore::size(TextureId texture) const {
    if (texture == 0 || texture > textures_.size()) return glm::ivec2(0);
    return textures_[texture - 1].size;
}

TextureId GlTextureStore::create(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    std::vector<uint8_t> clear(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    return add(width, height, clear.data(), false);
}

void GlTextureStore::update(TextureId texture, int x, int y, int width, int height, const uint8_t* rgba) {
    if (texture == 0 || texture > textures_.size() || !rgba) return;
    const Entry& e = textures_[texture - 1];
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > e.size.x || y + height > e.size.y) return;
    glBindTexture(GL_TEXTURE_2D, e.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (e.mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
}

unsigned GlTextureStore::glName(TextureId texture) const {
    if (texture == 0 || texture > textures_.size()) return 0;
    return textures_[texture - 1].name;
}

}  // namespace rt::gl
