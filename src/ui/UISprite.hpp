#pragma once
// Sets an image's picture by name from an atlas, and its colour and opacity.
#include <glm/vec4.hpp>
#include <memory>
#include <string_view>

#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"

namespace rt { class Image; }
class SpriteAtlas;

class UISprite : public rt::Component {
public:
    UISprite() : Component(false) {}

    std::shared_ptr<const SpriteAtlas> Atlas;
    rt::Ref<rt::Image> image;  // none: the image on this object, found at start

    // A name the atlas does not hold leaves the image without a picture.
    void SetSprite(std::string_view spriteName);
    void SetAlpha(float alpha);
    void SetColor(const glm::vec4& color);
    // Sizes the image's rectangle to its picture's native size, when the atlas knows it.
    void MakePixelPerfect();
    void Show();
    void Hide();

protected:
    void start() override;
};
