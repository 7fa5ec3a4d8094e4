#pragma once
// A named set of pictures that interface code picks by name (item icons, loading art), with the
// native size of each picture in pixels.
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/Sprite.hpp"

class SpriteAtlas {
public:
    void Add(std::string name, std::string picture, glm::vec2 nativeSize);
    // The sprite of that name; none when the atlas does not hold it.
    const rt::Sprite* GetSprite(std::string_view name) const;
    // The native size of a picture of this atlas; none when the atlas does not hold it.
    const glm::vec2* NativeSize(std::string_view picture) const;

private:
    std::unordered_map<std::string, rt::Sprite> sprites_;
    std::unordered_map<std::string, glm::vec2> sizes_;
};
