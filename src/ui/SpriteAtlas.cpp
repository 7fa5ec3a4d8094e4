/*
 * Keeps sprites by name and sizes by picture, so looking up a size takes the picture, not the
 * sprite's name.
 */
#include "ui/SpriteAtlas.hpp"

void SpriteAtlas::Add(std::string name, std::string picture, glm::vec2 nativeSize) {
    // Copies picture as the key before the next line moves it away.
    sizes_[picture] = nativeSize;
    sprites_[std::move(name)] = rt::Sprite{std::move(picture)};
}

const rt::Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
    const auto it = sprites_.find(std::string(name));
    return it == sprites_.end() ? nullptr : &it->second;
}

const glm::vec2* SpriteAtlas::NativeSize(std::string_view picture) const {
    const auto it = sizes_.find(std::string(picture));
    return it == sizes_.end() ? nullptr : &it->second;
}
