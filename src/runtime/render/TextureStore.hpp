#pragma once
// Pictures the drawing backend holds for the game: named pictures of the designer art
// (data/art/<name>.png) and textures that code fills (text atlases). Headless runs have none.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string_view>

namespace rt {

using TextureId = uint32_t;  // 0: no texture

class TextureStore {
public:
    virtual ~TextureStore() = default;
    // The picture of that name; 0 when there is none.
    virtual TextureId picture(std::string_view name) = 0;
    // Size in pixels of a texture; zero when unknown.
    virtual glm::ivec2 size(TextureId texture) const = 0;
    // A texture of straight-alpha RGBA pixels that the caller fills.
    virtual TextureId create(int width, int height) = 0;
    virtual void update(TextureId texture, int x, int y, int width, int height, const uint8_t* rgba) = 0;
};

}  // namespace rt
