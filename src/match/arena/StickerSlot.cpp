#include "match/arena/StickerSlot.hpp"

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/render/MeshRenderer.hpp"
#include "runtime/render/SpriteRenderer.hpp"

namespace {
// The picture covers this share of the backing; the rest is a margin in the backing's colour.
constexpr float kStickerPictureFill = 0.92f;
// A white border around the backing, this share of the backing's size wide on each side.
constexpr float kStickerBorder = 0.06f;
const glm::vec4 kBorderColor{1.0f, 1.0f, 1.0f, 1.0f};
// Border, backing and picture are flat cards, each this much further out from the surface than
// the one below, so no two fight for the same depth. Flat: a slab's sides would be thinner than
// a pixel and sparkle along its edges.
constexpr float kBorderLift = 0.003f;
constexpr float kBackingLift = 0.006f;
constexpr float kPictureLift = 0.011f;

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

    rt::GameObject& border = SlotChild(runtime, "StickerBorder", parent, surface + outward * kBorderLift, facing);
    auto& borderMesh = border.addComponent<rt::MeshRenderer>();
    slot.border = &borderMesh;
    borderMesh.mesh = {rt::MeshShape::Quad, {size.x * (1.0f + 2.0f * kStickerBorder), size.y * (1.0f + 2.0f * kStickerBorder), 1.0f}};
    borderMesh.material.color = kBorderColor;

    rt::GameObject& backing = SlotChild(runtime, "StickerBg", parent, surface + outward * kBackingLift, facing);
    slot.backing = &backing.addComponent<rt::MeshRenderer>();
    slot.backing->mesh = {rt::MeshShape::Quad, {size.x, size.y, 1.0f}};

    rt::GameObject& picture = SlotChild(runtime, "Sticker", parent, surface + outward * kPictureLift, facing);
    slot.picture = &picture.addComponent<rt::SpriteRenderer>();
    slot.picture->size = size * kStickerPictureFill;
    return slot;
}
