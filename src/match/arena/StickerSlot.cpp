#include "match/arena/StickerSlot.hpp"

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/render/MeshRenderer.hpp"
#include "runtime/render/SpriteRenderer.hpp"

namespace {
constexpr float kStickerBackingThickness = 0.02f;
// The picture covers this share of the backing; the rest is a margin in the backing's colour.
constexpr float kStickerPictureFill = 0.92f;
// A white border around the backing, this share of the backing's size wide on each side, in a
// slab a little thinner than the backing so the backing lies over it.
constexpr float kStickerBorder = 0.06f;
constexpr float kBorderThickness = 0.015f;
const glm::vec4 kBorderColor{1.0f, 1.0f, 1.0f, 1.0f};
// The picture floats this far in front of the backing so the two never fight for the same depth.
constexpr float kPictureLift = 0.005f;

rt::GameObject& SlotChild(rt::Runtime& runtime, std::string name, rt::GameObject& parent, const glm::vec3& position,
                          const glm::quat& facing) {
    rt::GameObject& child = runtime.createObject(std::move(name), &parent);
    child.transform().setPosition(position);
    child.transform().setRotation(facing);
    return child;
}
}  // namespace

StickerSlot BuildStickerSlot(rt::Runtime& runtime, rt::GameObject& parent, const glm::vec3& surface,
                             const glm::quat& facing, glm::vec2 size) {
    const glm::vec3 outward = facing * glm::vec3(0.0f, 0.0f, -1.0f);
    StickerSlot slot;

    rt::GameObject& border =
        SlotChild(runtime, "StickerBorder", parent, surface + outward * (kBorderThickness / 2.0f), facing);
    auto& borderMesh = border.addComponent<rt::MeshRenderer>();
    slot.border = &borderMesh;
    borderMesh.mesh = {rt::MeshShape::Box, {size.x * (1.0f + 2.0f * kStickerBorder), size.y * (1.0f + 2.0f * kStickerBorder),
                                           kBorderThickness}};
    borderMesh.material.color = kBorderColor;

    rt::GameObject& backing =
        SlotChild(runtime, "StickerBg", parent, surface + outward * (kStickerBackingThickness / 2.0f), facing);
    slot.backing = &backing.addComponent<rt::MeshRenderer>();
    slot.backing->mesh = {rt::MeshShape::Box, {size.x, size.y, kStickerBackingThickness}};

    rt::GameObject& picture =
        SlotChild(runtime, "Sticker", parent, surface + outward * (kStickerBackingThickness + kPictureLift), facing);
    slot.picture = &picture.addComponent<rt::SpriteRenderer>();
    slot.picture->size = size * kStickerPictureFill;
    return slot;
}
