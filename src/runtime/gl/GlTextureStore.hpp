#pragma once
// Textures on the GL context: the designer pictures (<art folder>/<name>.png, loaded on first use)
// and textures that code fills. A missing or unreadable picture reads as no texture (its sticker
// shows the plain backing) and is reported once, on the first such picture.
#include <filesystem>
#include <ostream>
#include <string>
#include <map>
#include <vector>

#include "runtime/render/TextureStore.hpp"

namespace rt::gl {

class GlTextureStore : public TextureStore {
public:
    GlTextureStore(std::filesystem::path artFolder, std::ostream& warnings);
    ~GlTextureStore() override;
    GlTextureStore(const GlTextureStore&) = delete;
    GlTextureStore& operator=(const GlTextureStore&) = delete;

    TextureId picture(std::string_view name) override;
    glm::ivec2 size(TextureId texture) const override;
    TextureId create(int width, int height) override;
    void update(TextureId texture, int x, int y, int width, int height, const uint8_t* rgba) override;

    // The GL name of a texture (0 for none or unknown).
    unsigned glName(TextureId texture) const;
    // A GL texture set up as the store sets up its own (the caller deletes it).
    static unsigned upload(int width, int height, const uint8_t* rgba, bool mipmapped);

private:
    struct Entry {
        unsigned name = 0;
        glm::ivec2 size{0};
        bool mipmapped = false;
    };
    TextureId add(int width, int height, const uint8_t* rgba, bool mipmapped);

    std::filesystem::path artFolder_;
    std::ostream& warnings_;
    std::vector<Entry> textures_;  // TextureId - 1
    std::map<std::string, TextureId, std::less<>> pictures_;  // looked up by view: no copy per frame
    bool warnedMissing_ = false;
};

}  // namespace rt::gl
