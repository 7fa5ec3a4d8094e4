#include "match/arena/BackdropBuilder.hpp"

#include <string>

#include "core/content/BackdropTemplate.hpp"
#include "match/Background.hpp"
#include "match/IKController.hpp"
#include "match/character/CharacterBuilder.hpp"
#include "match/arena/StickerSlot.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/render/MeshRenderer.hpp"

namespace {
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
    object.transform().localPosition = prop.position;
    auto& renderer = object.addComponent<rt::MeshRenderer>();
    renderer.mesh = {PropMesh(prop.shape), prop.size};
    renderer.material.color = prop.color;
}
}  // namespace

rt::GameObject& BuildBackdrop(rt::Runtime& runtime, const BackdropTemplate& backdrop, const RigData& rig) {
    // Backdrop positions are world positions: the root stays at the origin.
    rt::GameObject& root = runtime.createObject("Backdrop");
    auto& background = root.addComponent<Background>();

    // The board's face looks toward -z, which is the slot's identity facing.
    rt::GameObject& board = runtime.createObject("Board", &root);
    board.transform().localPosition = backdrop.board.position;
    const glm::quat facingArena(1.0f, 0.0f, 0.0f, 0.0f);
    const StickerSlot slot = BuildStickerSlot(runtime, board, backdrop.board.position, facingArena, backdrop.board.size);
    background.boardBgRend = slot.backing;
    background.boardStickerRend = slot.picture;

    if (backdrop.figure) {
        rt::GameObject& figure = BuildBackdropFigure(runtime, rig, *backdrop.figure);
        figure.setParent(&root);
        background.ikController = figure.getComponentInChildren<IKController>(true);
    }

    for (size_t i = 0; i < backdrop.props.size(); ++i) BuildProp(runtime, root, backdrop.props[i], i);
    return root;
}
