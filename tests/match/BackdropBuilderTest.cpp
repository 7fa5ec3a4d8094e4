/*
 * Builds each shipped backdrop and checks it against its data: the sticker board's place and
 * facing, the props, and the look-at controller that comes with a figure. Content and rig are
 * loaded once and shared, while each backdrop gets a new Runtime. Unlike the arenas, backdrops are
 * built by calling BuildBackdrop directly, without a template. The board and controller are
 * reached through the root's Background, the props by their names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "ArenaFixtures.hpp"
#include "match/Background.hpp"
#include "match/IKController.hpp"
#include "match/arena/BackdropBuilder.hpp"
#include "match/character/RigLoader.hpp"
#include "runtime/physics/Collider.hpp"
#include "runtime/render/MeshRenderer.hpp"
#include "runtime/render/SpriteRenderer.hpp"

namespace {
using arena_test::ShippedContent;

// Loaded on the first call and kept for the rest of the process, so the tests share one copy.
const RigData& ShippedRig() {
    static const RigData rig = RigLoader::Load(std::filesystem::path(GAME_SOURCE_DIR) / "data");
    return rig;
}

// Finds the first direct child of that name, or null; deeper descendants are not searched.
rt::GameObject* Child(const rt::GameObject& root, std::string_view name) {
    for (rt::Transform* child : root.transform().children())
        if (child->gameObject().name == name) return &child->gameObject();
    return nullptr;
}
}  // namespace

TEST(BackdropBuilder, TheBoardFacesBackAcrossTheArena) {
    // With no backdrops the loop would check nothing and still pass.
    ASSERT_FALSE(ShippedContent().backdrops.empty());
    for (const auto& [name, backdrop] : ShippedContent().backdrops) {
        SCOPED_TRACE(name);
        rt::Runtime rt(1);
        rt::GameObject& root = BuildBackdrop(rt, backdrop, ShippedRig());
        const Background* background = root.getComponent<Background>();
        ASSERT_NE(background, nullptr);
        ASSERT_NE(background->boardBgRend, nullptr);
        ASSERT_NE(background->boardStickerRend, nullptr);

        // The board leans back by its tilt: its face looks toward -z and up, its top away from
        // the arena. Measured in the board's own frame: across (x), up its face, out of its face.
        const float tilt = glm::radians(backdrop.board.tilt);
        // out and up are perpendicular unit vectors, so a dot product with either gives a distance
        // along it. A tilt of 0 gives out (0, 0, -1) and up (0, 1, 0); a tilt of 30 degrees gives
        // about (0, 0.5, -0.87) and (0, 0.87, 0.5).
        const glm::vec3 out(0.0f, std::sin(tilt), -std::cos(tilt));
        const glm::vec3 up(0.0f, std::cos(tilt), std::sin(tilt));
        const rt::MeshRenderer& backing = *background->boardBgRend;
        const glm::vec3 board = backdrop.board.position;
        EXPECT_FLOAT_EQ(backing.mesh.size.x, backdrop.board.size.x);
        EXPECT_FLOAT_EQ(backing.mesh.size.y, backdrop.board.size.y);
        const glm::vec3 at = backing.transform().position() - board;
        EXPECT_EQ(backing.mesh.shape, rt::MeshShape::Quad);
        EXPECT_NEAR(at.x, 0.0f, 1e-5f);
        // No offset along the face: the backing is centred on the board and only stands out from
        // it, by less than 0.02.
        EXPECT_NEAR(glm::dot(at, up), 0.0f, 1e-5f);
        EXPECT_GT(glm::dot(at, out), 0.0f);
        EXPECT_LT(glm::dot(at, out), 0.02f);

        // The picture lies just in front of it, its top up the board's face.
        const rt::SpriteRenderer& picture = *background->boardStickerRend;
        const glm::vec3 p = picture.transform().position() - board;
        EXPECT_NEAR(p.x, 0.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(p, up), 0.0f, 1e-5f);
        // The picture must be further out than the backing, or the backing would hide it.
        EXPECT_GT(glm::dot(p, out), glm::dot(at, out));
        EXPECT_LT(glm::dot(p, out), 0.05f);
        const glm::vec3 facing = picture.transform().rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
        // The dot product of two unit vectors reaches 1 only when they point the same way.
        EXPECT_NEAR(glm::dot(facing, out), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(picture.transform().up(), up), 1.0f, 1e-5f);
        // It keeps part of its own colours whatever the light, to be as bright as on a lit tile.
        EXPECT_GT(picture.unlit, 0.0f);
        // Equal shares keep picture and backing matched as the light changes.
        EXPECT_EQ(backing.unlit, picture.unlit);
        EXPECT_GT(picture.size.x, 0.0f);
        EXPECT_LE(picture.size.x, backdrop.board.size.x);
        EXPECT_LE(picture.size.y, backdrop.board.size.y);
        EXPECT_TRUE(picture.sprite.Empty());
    }
}

TEST(BackdropBuilder, PropsAreDrawnWithoutPhysics) {
    // Indexed by PROP_SHAPE.
    const rt::MeshShape meshes[] = {rt::MeshShape::Box, rt::MeshShape::Sphere, rt::MeshShape::Cylinder};
    for (const auto& [name, backdrop] : ShippedContent().backdrops) {
        SCOPED_TRACE(name);
        rt::Runtime rt(1);
        const rt::GameObject& root = BuildBackdrop(rt, backdrop, ShippedRig());
        for (size_t i = 0; i < backdrop.props.size(); ++i) {
            const BackdropProp& prop = backdrop.props[i];
            // Props are named by their index in the data, from "Prop0" on.
            const rt::GameObject* object = Child(root, "Prop" + std::to_string(i));
            ASSERT_NE(object, nullptr) << i;
            const rt::MeshRenderer* renderer = object->getComponent<rt::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            // A world position is compared with the data exactly, so the backdrop's root must add
            // no offset of its own.
            EXPECT_EQ(object->transform().position(), prop.position);
            // The enum's value is the index, so a new PROP_SHAPE needs its entry in meshes at the
            // same place, or this reads past the array.
            EXPECT_EQ(renderer->mesh.shape, meshes[static_cast<int>(prop.shape)]);
            EXPECT_EQ(renderer->mesh.size, prop.size);
            EXPECT_EQ(renderer->material.color, prop.color);
            EXPECT_TRUE(object->getComponentsInChildren<rt::Collider>(true).empty());
        }
    }
}

TEST(BackdropBuilder, ABackdropWithAFigureHasALookAtController) {
    int withFigure = 0;
    for (const auto& [name, backdrop] : ShippedContent().backdrops) {
        SCOPED_TRACE(name);
        rt::Runtime rt(1);
        const rt::GameObject& root = BuildBackdrop(rt, backdrop, ShippedRig());
        const IKController* ik = root.getComponent<Background>()->ikController;
        // Checked both ways: a figure must bring a controller, and a backdrop without one must
        // leave the pointer null.
        EXPECT_EQ(ik != nullptr, backdrop.figure.has_value());
        if (!ik) continue;
        ++withFigure;
        EXPECT_TRUE(ik->gameObject().transform().isChildOf(root.transform()));
    }
    // At least one shipped backdrop must have a figure, otherwise the parent check above would
    // never have run.
    EXPECT_GE(withFigure, 1);
}
