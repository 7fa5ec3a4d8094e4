#include "match/arena/BackdropBuilder.hpp"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/content/BackdropTemplate.hpp"
#include "match/Background.hpp"
#include "match/IKController.hpp"
#include "match/character/CharacterBuilder.hpp"
#include "match/arena/StickerSlot.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/render/MeshRenderer.hpp"
#include "runtime/render/SpriteRenderer.hpp"

namespace {
// The board's frame: a slab behind its face.
constexpr float kFrameThickness = 0.3f;
// How much of its own colour the board's sticker shows whatever the light. Half and half with
// the light it gets leaning back toward the camera, it draws within about 10 % of the same sticker
// on a lit tile top in every theme, light or dark (fully lit it stays a little darker than a
// tile; fully flat it is brighter than a tile under a dark sky and darker under a light one).
constexpr float kBoardUnlit = 0.5f;

rt::MeshShape PropMesh(PROP_SHAPE shape) {
    switch (shape) {
        case PROP_SHAPE::SPHERE: return rt::MeshShape::Sphere;
        case PROP_SHAPE::CYLINDER: return rt::MeshShape::Cylinder;
        case PROP_SHAPE::BOX: break;
    }
    return rt::MeshShape::Box;
}

void BuildProp(rt::Runtime& runtime, rt::GameObject& root, const BackdropProp& prop, size_t index) {
    rt::GameObject& object = runtime.createObject("Prop" + std::to_string(index), &root);
    object.transform().setLocalPosition(prop.position);
    auto& renderer = object.addComponent<rt::MeshRenderer>();
    renderer.mesh = {PropMesh(prop.shape), prop.size};
    renderer.material.color = prop.color;
}
}  // namespace

rt::GameObject& BuildBackdrop(rt::Runtime& runtime, const BackdropTemplate& backdrop, const RigData& rig) {
    // Backdrop positions are world positions: the root stays at the origin.
    rt::GameObject& root = runtime.createObject("Backdrop");
    auto& background = root.addComponent<Background>();

    // The board's face looks toward -z, which is the slot's identity facing, leaning back by its
    // tilt (a turn about +x takes its top toward +z).
    const BackdropBoard& b = backdrop.board;
    rt::GameObject& board = runtime.createObject("Board", &root);
    board.transform().setLocalPosition(b.position);
    const glm::quat facingArena = glm::angleAxis(glm::radians(b.tilt), glm::vec3(1.0f, 0.0f, 0.0f));
    board.transform().setLocalRotation(facingArena);
    const StickerSlot slot = BuildStickerSlot(runtime, board, b.position, facingArena, b.size);
    background.boardBgRend = slot.backing;
    background.boardStickerRend = slot.picture;
    // The round's sticker is the one thing on screen that must read: as bright as the same
    // sticker lying on a lit tile top.
    for (rt::MeshRenderer* part : {slot.border, slot.backing}) part->unlit = kBoardUnlit;
    slot.picture->unlit = kBoardUnlit;

    rt::GameObject& frame = runtime.createObject("BoardFrame", &board);
    frame.transform().setLocalPosition({0.0f, 0.0f, kFrameThickness / 2.0f});
    auto& frameMesh = frame.addComponent<rt::MeshRenderer>();
    frameMesh.mesh = {rt::MeshShape::Box, {b.size.x + 2.0f * b.frameWidth, b.size.y + 2.0f * b.frameWidth, kFrameThickness}};
    frameMesh.material.color = b.frameColor;

    if (backdrop.figure) {
        rt::GameObject& figure = BuildBackdropFigure(runtime, rig, *backdrop.figure);
        figure.setParent(&root);
        background.ikController = figure.getComponentInChildren<IKController>(true);
    }

    for (size_t i = 0; i < backdrop.props.size(); ++i) BuildProp(runtime, root, backdrop.props[i], i);
    return root;
}
