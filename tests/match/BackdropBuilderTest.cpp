#include <gtest/gtest.h>

#include <filesystem>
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

const RigData& ShippedRig() {
    static const RigData rig = RigLoader::Load(std::filesystem::path(GAME_SOURCE_DIR) / "data");
    return rig;
}

rt::GameObject* Child(const rt::GameObject& root, std::string_view name) {
    for (rt::Transform* child : root.transform().children())
        if (child->gameObject().name == name) return &child->gameObject();
    return nullptr;
}
}  // namespace

TEST(BackdropBuilder, TheBoardFacesBackAcrossTheArena) {
    ASSERT_FALSE(ShippedContent().backdrops.empty());
    for (const auto& [name, backdrop] : ShippedContent().backdrops) {
        SCOPED_TRACE(name);
        rt::Runtime rt(1);
        rt::GameObject& root = BuildBackdrop(rt, backdrop, ShippedRig());
        const Background* background = root.getComponent<Background>();
        ASSERT_NE(background, nullptr);
        ASSERT_NE(background->boardBgRend, nullptr);
        ASSERT_NE(background->boardStickerRend, nullptr);

        // The backing covers the board; its front face is the board's face, toward -z.
        const rt::MeshRenderer& backing = *background->boardBgRend;
        const glm::vec3 board = backdrop.board.position;
        EXPECT_FLOAT_EQ(backing.mesh.size.x, backdrop.board.size.x);
        EXPECT_FLOAT_EQ(backing.mesh.size.y, backdrop.board.size.y);
        const glm::vec3 at = backing.transform().position();
        EXPECT_FLOAT_EQ(at.x, board.x);
        EXPECT_FLOAT_EQ(at.y, board.y);
        EXPECT_EQ(backing.mesh.shape, rt::MeshShape::Quad);
        EXPECT_LT(at.z, board.z);
        EXPECT_GT(at.z, board.z - 0.02f);

        // The picture hangs just in front of it, upright, facing -z.
        const rt::SpriteRenderer& picture = *background->boardStickerRend;
        const glm::vec3 p = picture.transform().position();
        EXPECT_FLOAT_EQ(p.x, board.x);
        EXPECT_FLOAT_EQ(p.y, board.y);
        EXPECT_LT(p.z, at.z);
        EXPECT_GT(p.z, board.z - 0.05f);
        const glm::vec3 facing = picture.transform().rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
        EXPECT_NEAR(facing.z, -1.0f, 1e-5f);
        EXPECT_NEAR(picture.transform().up().y, 1.0f, 1e-5f);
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
            const rt::GameObject* object = Child(root, "Prop" + std::to_string(i));
            ASSERT_NE(object, nullptr) << i;
            const rt::MeshRenderer* renderer = object->getComponent<rt::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            EXPECT_EQ(object->transform().position(), prop.position);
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
        EXPECT_EQ(ik != nullptr, backdrop.figure.has_value());
        if (!ik) continue;
        ++withFigure;
        EXPECT_TRUE(ik->gameObject().transform().isChildOf(root.transform()));
    }
    EXPECT_GE(withFigure, 1);
}
