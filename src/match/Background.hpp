#pragma once
// The themed backdrop behind the arena: the board on which each round shows its sticker and,
// on some themes, a figure whose head follows the player.
#include "runtime/Component.hpp"

class IKController;
namespace rt {
class MeshRenderer;
class SpriteRenderer;
}  // namespace rt

class Background : public rt::Component {
public:
    Background() : rt::Component(false) {}  // no per-frame work
    rt::MeshRenderer* boardBgRend = nullptr;
    rt::SpriteRenderer* boardStickerRend = nullptr;
    IKController* ikController = nullptr;  // none on backdrops without a figure
};
