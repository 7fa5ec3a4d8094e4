#pragma once
// Shapes the interface draws without art files, made in code on first use: names start with '@'.
//   @circle   a filled disc
//   @ring     a circle outline
//   @rounded  a rounded rectangle (nine-slice borders kRoundedBorder on every side)
//   @button   a rounded rectangle with a darker bottom edge, for pressable buttons
//             (borders kRoundedBorder, bottom kButtonBottomBorder)
// Every other name is a picture of the designer art.
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/render/TextureStore.hpp"

namespace rt {

class BuiltinSprites {
public:
    static constexpr float kRoundedBorder = 40.0f;
    static constexpr float kButtonBottomBorder = 56.0f;

    // The texture for a sprite name; 0 without textures or for an unknown picture.
    TextureId resolve(TextureStore* textures, std::string_view name);
    // Nine-slice borders (left, bottom, right, top) that suit a built-in shape; zero otherwise.
    static glm::vec4 bordersOf(std::string_view name);
    // Forgets the textures made so far (the backend changed).
    void reset() { made_.clear(); }

private:
    std::unordered_map<std::string, TextureId> made_;
};

}  // namespace rt
