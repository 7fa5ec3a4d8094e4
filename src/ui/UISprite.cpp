/*
 * Writes picture, colour, opacity and visibility straight into one Image, using the atlas to turn
 * names into sprites. Without an image the calls do nothing, so before start runs they work only
 * if one was assigned.
 */
#include "ui/UISprite.hpp"

#include "runtime/GameObject.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "ui/SpriteAtlas.hpp"

void UISprite::start() {
    if (!image) image = getComponent<rt::Image>();
}

void UISprite::SetSprite(std::string_view spriteName) {
    rt::Image* target = image.get();
    if (!Atlas || !target) return;
    const rt::Sprite* sprite = Atlas->GetSprite(spriteName);
    target->sprite = sprite ? *sprite : rt::Sprite{};
}

void UISprite::SetAlpha(float alpha) {
    if (rt::Image* target = image.get()) target->color.w = alpha;
}

void UISprite::SetColor(const glm::vec4& color) {
    if (rt::Image* target = image.get()) target->color = color;
}

void UISprite::MakePixelPerfect() {
    rt::Image* target = image.get();
    if (!target || !Atlas) return;
    // The size is looked up by the picture now shown, so SetSprite has to come first.
    const glm::vec2* size = Atlas->NativeSize(target->sprite.picture);
    auto* rect = target->getComponent<rt::RectTransform>();
    if (size && rect) rect->size = *size;
}

void UISprite::Show() {
    if (rt::Image* target = image.get()) target->setEnabled(true);
}

void UISprite::Hide() {
    if (rt::Image* target = image.get()) target->setEnabled(false);
}
