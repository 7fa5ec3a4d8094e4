#pragma once
// The place where a sticker is shown, on a tile's top or on the backdrop board: a flat backing
// (which wears the sticker's material, or the blank one) on a white border a little larger, with
// the sticker's picture laid just in front of it.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace rt {
class GameObject;
class MeshRenderer;
class Runtime;
class SpriteRenderer;
}  // namespace rt

struct StickerSlot {
    rt::MeshRenderer* border = nullptr;
    rt::MeshRenderer* backing = nullptr;
    rt::SpriteRenderer* picture = nullptr;
};

// Adds the border ("StickerBorder"), the backing ("StickerBg") and the picture ("Sticker") as
// children of `parent`.
// `surface` is the world point at the centre of the surface the slot lies on; `facing` is the
// slot's world rotation, whose -z points out of that surface (the side the picture faces);
// `size` is the backing's width and height (the border reaches a little beyond it).
StickerSlot BuildStickerSlot(rt::Runtime& runtime, rt::GameObject& parent, const glm::vec3& surface,
                             const glm::quat& facing, glm::vec2 size);
