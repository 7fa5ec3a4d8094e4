/*
 * Builds whole characters from the shipped rig data inside a running game and checks their
 * structure, their physics, their poses and the errors the rig loader reports. A shared fixture
 * brings up the game world over a floor, and the tests then step it by a fixed frame and read
 * bones, bodies and colliders back from the object tree. Which look is shown decides which rig is
 * posed and simulated, so the helpers go through the skin manager's current group or the pose
 * driver. The loader tests need no world: they change a copy of the shipped file in a temporary
 * folder and compare the resulting message.
 */
#include "TempFolder.hpp"
#include "StartSceneWorld.hpp"
#include "match/character/CharacterBuilder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "boot/StartScene.hpp"
#include "core/GameManager.hpp"
#include "core/content/ContentError.hpp"
#include "core/content/ContentLoader.hpp"
#include "match/IKController.hpp"
#include "match/Platform.hpp"
#include "match/RagDollController.hpp"
#include "match/SkinManager.hpp"
#include "match/character/PoseDriver.hpp"
#include "match/character/RigLoader.hpp"
#include "runtime/Animator.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/BoxCollider.hpp"
#include "runtime/physics/CapsuleCollider.hpp"
#include "runtime/physics/CharacterJoint.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "runtime/physics/RigidBody.hpp"
#include "runtime/render/BlobShadow.hpp"
#include "runtime/render/MeshRenderer.hpp"

// Index: world - builder - pose driver - rig data

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
// Seconds per step. Frame counts below convert by it: 50 frames are one second, 125 are 2.5 s.
constexpr float kBuilderFrame = 0.02f;

// GAME_SOURCE_DIR comes from the build, so the shipped data is found whatever folder the tests run
// from.
fs::path DataDir() { return fs::path(GAME_SOURCE_DIR) / "data"; }

// Visits an object before its children, depth first, and does not look at whether they are active,
// so hidden looks are counted too. The order is fixed by the tree, which lets a text made from one
// walk be compared with the text of another.
void ForEachInTree(rt::GameObject& object, const std::function<void(rt::GameObject&)>& visit) {
    visit(object);
    for (rt::Transform* child : object.transform().children()) ForEachInTree(child->gameObject(), visit);
}

// Gives the looks the first `count` skin values in order, so index i of the result is also the
// skin with value i. Tests that ask for a skin by name rely on that.
CharacterLooks Looks(int count, std::optional<Accessory> accessory = std::nullopt) {
    CharacterLooks looks;
    for (int i = 0; i < count; ++i) {
        CharacterLook look{"Look " + std::to_string(i)};
        look.accessory = accessory;
        looks.push_back({static_cast<SKIN>(i), look});
    }
    return looks;
}

// A rotation and its negated quaternion are the same rotation, so the sign of the dot product is
// dropped. Capping it at 1 keeps a rounding excess from turning acos into NaN. Two rotations 90
// degrees apart have a dot of 0.707, whose acos is 45 degrees, doubled to 90.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// --- world ---

// A game with its start scene up and a wide static floor whose top is at y 0.
class CharacterWorld : public ::testing::Test {
protected:
    // The floor is there before a test builds its character, so the root capsule has something to
    // stand on from the first step.
    void SetUp() override { world_.AddFloor(60.0f); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) runtime_->step(kBuilderFrame);
    }
    rt::GameObject& Player(int looks = 1) { return BuildCharacter(*runtime_, rig_, Looks(looks), true); }
    // Goes through the current group, so after a change of skin it returns the new look's
    // animator. A reference taken before the change still points at the old one.
    static rt::Animator& AnimatorOf(rt::GameObject& character) {
        return *character.getComponent<SkinManager>()->currentSkinGroup->animator;
    }
    // Bones sit in the driver's array in the order BoneIndex gives, the same order as the rig data
    // and kBoneNames.
    static rt::Transform& BoneOf(rt::GameObject& character, Bone bone) {
        return *character.getComponentInChildren<PoseDriver>()->bones[BoneIndex(bone)];
    }

    // Declared first because the two members below are initialised from it. Members are destroyed
    // in reverse, so it also outlives them.
    StartSceneWorld world_{3, "character_test"};
    rt::Runtime* runtime_ = &world_.runtime();
    const RigData& rig_ = world_.rig();
};

using CharacterBuilderTest = CharacterWorld;
using CharacterPoseTest = CharacterWorld;

// --- builder ---

TEST_F(CharacterBuilderTest, EveryLookGetsARigWithItsSidesIdentity) {
    // One row per side: the player with 18 looks on layer 8, the bots with 6 on layer 9.
    struct Case {
        bool isPlayer;
        int looks;
        int layer;
        const char* tag;
    };
    const Case cases[] = {{true, 18, 8, "Player"}, {false, 6, 9, "Bot"}};
    for (const Case& c : cases) {
        rt::GameObject& root = BuildCharacter(*runtime_, rig_, Looks(c.looks, Accessory{ACCESSORY::HAT}), c.isPlayer);
        SkinManager& skins = *root.getComponent<SkinManager>();
        // Every look is built once shown.
        for (const SkinManager::SkinGroup& group : skins.skinGroups) skins.SetSkin(group.skin);
        int heads = 0;
        // The root, the bones, the meshes and the accessories must all carry the side's layer and
        // tag, since collisions and lookups may meet any of them.
        ForEachInTree(root, [&](rt::GameObject& o) {
            EXPECT_EQ(o.layer, c.layer) << o.name;
            EXPECT_EQ(o.tag, c.tag) << o.name;
            heads += o.name == "head";
        });
        // One head per look: a look that was skipped, or built again when shown a second time,
        // would change the count.
        EXPECT_EQ(heads, c.looks);

        EXPECT_EQ(skins.isPlayer, c.isPlayer);
        ASSERT_EQ(skins.skinGroups.size(), static_cast<std::size_t>(c.looks));
        for (const SkinManager::SkinGroup& group : skins.skinGroups) {
            // A look's rig is a single object directly under the root, and hiding or showing it
            // switches the whole look.
            rt::GameObject& rig = *group.objects.front();
            EXPECT_EQ(rig.parent(), &root);
            EXPECT_EQ(group.animator, rig.getComponent<rt::Animator>());
            EXPECT_EQ(group.hipTrans->gameObject().name, "hip");
            EXPECT_EQ(group.hipTrans->parent(), &rig.transform());
            // Passing true includes inactive objects. By now the last look is the shown one, and
            // the others would otherwise report no parts.
            EXPECT_EQ(rig.getComponentsInChildren<rt::RigidBody>(true).size(), kBoneCount);
            EXPECT_EQ(rig.getComponentsInChildren<rt::Collider>(true).size(), kBoneCount);
            // A joint ties a bone to its parent, so there is one fewer than there are bones: the
            // hip, which has no parent, goes without.
            EXPECT_EQ(rig.getComponentsInChildren<rt::CharacterJoint>(true).size(), kBoneCount - 1);
            EXPECT_EQ(group.hipTrans->gameObject().getComponent<rt::CharacterJoint>(), nullptr);
            // One mesh per bone, the hat's two parts and the face (two eyes, each with a glint).
            EXPECT_EQ(rig.getComponentsInChildren<rt::MeshRenderer>(true).size(), kBoneCount + 2 + 4);
        }

        const auto* body = root.getComponent<rt::RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isKinematic());
        // Rotation about x and z is locked, so the upright capsule cannot tip over, while y stays
        // free for turning.
        EXPECT_EQ(body->freezeRotation(), glm::bvec3(true, false, true));
        const auto* capsule = root.getComponent<rt::CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        EXPECT_FLOAT_EQ(capsule->radius(), 0.35f);
        EXPECT_FLOAT_EQ(capsule->height(), 1.8f);
        // Half the height of 1.8, so the capsule spans y 0 to 1.8 and the root's position is at
        // the character's feet.
        EXPECT_EQ(capsule->centre(), glm::vec3(0.0f, 0.9f, 0.0f));
        const RagDollController& ragdoll = *root.getComponent<RagDollController>();
        ASSERT_TRUE(ragdoll.fakeShadow);
        EXPECT_EQ(ragdoll.fakeShadow->parent(), &root);
        const auto* blob = root.getComponent<rt::BlobShadow>();
        ASSERT_NE(blob, nullptr);
        EXPECT_FLOAT_EQ(blob->diameter, rig_.shadow.diameter);
        // The shadow is cast from the shown look's hip rather than from the root.
        EXPECT_EQ(&blob->caster(), &root.getComponent<SkinManager>()->currentSkinGroup->hipTrans->gameObject());
    }
}

TEST_F(CharacterBuilderTest, OnlyTheShownLookTakesPartInPhysics) {
    rt::GameObject& bot = BuildCharacter(*runtime_, rig_, Looks(6), false);
    Run(2);
    const SkinManager& skins = *bot.getComponent<SkinManager>();
    rt::Transform& shown = skins.currentSkinGroup->objects.front()->transform();
    // Overlap queries take a bit mask, not a layer number: layer 9 becomes 1 << 9, or 512. The
    // floor and other layers stay out of the result.
    const uint32_t botLayer = 1u << rig_.bot.layer;
    // The middle of the standing capsule. A radius of 3 around it takes in the whole character,
    // upright or just fallen.
    const glm::vec3 middle = bot.transform().position() + glm::vec3(0.0f, 0.9f, 0.0f);

    std::vector<rt::Collider*> touching = runtime_->physics().overlapSphere(middle, 3.0f, botLayer);
    ASSERT_EQ(touching.size(), 1u);  // upright: the root capsule alone
    EXPECT_EQ(&touching.front()->gameObject(), &bot);

    // The switch trades colliders within the same call: the root capsule leaves the query and the
    // shown rig's bones enter it, with no step in between.
    bot.getComponent<RagDollController>()->SetRagDoll(true);
    touching = runtime_->physics().overlapSphere(middle, 3.0f, botLayer);
    EXPECT_EQ(touching.size(), kBoneCount);
    // The count alone would not tell whose bones were found, so each must also hang below the
    // shown rig.
    for (rt::Collider* collider : touching) EXPECT_TRUE(collider->transform().isChildOf(shown));
    for (const SkinManager::SkinGroup& group : skins.skinGroups) {
        if (&group == skins.currentSkinGroup) continue;
        for (const rt::Ref<rt::GameObject>& rig : group.objects)
            for (rt::Collider* collider : rig->getComponentsInChildren<rt::Collider>(true))
                EXPECT_EQ(collider->attachedRigidBody(), nullptr);
    }
}

// A character starts with the look it shows alone; another is built when first shown, the same
// rig a character starting in that look gets, and it takes over the shadow and the physics.
TEST_F(CharacterBuilderTest, ALookIsBuiltWhenFirstShown) {
    // The saved choice decides which look a player starts in, so it has to be set before the
    // character is built.
    GameManager::Instance()->Data.User.CurrentSkin = SKIN::DEFAULT;
    rt::GameObject& player = BuildCharacter(*runtime_, rig_, Looks(3, Accessory{ACCESSORY::HAT}), true);
    SkinManager& skins = *player.getComponent<SkinManager>();
    ASSERT_EQ(skins.currentSkinGroup, &skins.skinGroups[0]);
    for (std::size_t i = 1; i < skins.skinGroups.size(); ++i) {
        // A look not yet shown is only an entry: no objects and no animator. Code that walks the
        // groups must allow for both.
        EXPECT_TRUE(skins.skinGroups[i].objects.empty()) << i;
        EXPECT_EQ(skins.skinGroups[i].animator, nullptr) << i;
    }
    EXPECT_EQ(player.getComponentsInChildren<PoseDriver>(true).size(), 1u);
    Run(2);

    // Shows the second look for the first time, which builds it and makes its group the current
    // one.
    skins.SetSkin(SKIN::JASON);
    const SkinManager::SkinGroup& shown = skins.skinGroups[1];
    ASSERT_EQ(skins.currentSkinGroup, &shown);
    ASSERT_EQ(shown.objects.size(), 1u);
    rt::GameObject& rig = *shown.objects.front();
    EXPECT_EQ(rig.parent(), &player);
    EXPECT_TRUE(rig.activeInHierarchy());
    // The look that was shown before is kept and only deactivated, so it can be shown again.
    EXPECT_FALSE(skins.skinGroups[0].objects.front()->activeSelf());
    EXPECT_TRUE(skins.skinGroups[2].objects.empty());
    EXPECT_EQ(shown.animator, rig.getComponent<rt::Animator>());
    EXPECT_TRUE(shown.animator->isActiveAndEnabled());
    // The shadow must move over to the new hip, or it would go on following a hidden rig.
    EXPECT_EQ(&player.getComponent<rt::BlobShadow>()->caster(), &shown.hipTrans->gameObject());
    Run(2);

    // The new rig's bodies are the ones freed when the character falls.
    player.getComponent<RagDollController>()->SetRagDoll(true);
    const glm::vec3 middle = player.transform().position() + glm::vec3(0.0f, 0.9f, 0.0f);
    const std::vector<rt::Collider*> touching =
        runtime_->physics().overlapSphere(middle, 3.0f, 1u << rig_.player.layer);
    EXPECT_EQ(touching.size(), kBoneCount);
    for (rt::Collider* collider : touching) EXPECT_TRUE(collider->transform().isChildOf(rig.transform()));

    // Piece for piece the rig of a character that starts in the look.
    GameManager::Instance()->Data.User.CurrentSkin = SKIN::JASON;
    // A second character, started directly in the look, serves as the yardstick for the one that
    // changed into it.
    rt::GameObject& other = BuildCharacter(*runtime_, rig_, Looks(3, Accessory{ACCESSORY::HAT}), true);
    const rt::GameObject& reference = *other.getComponent<SkinManager>()->currentSkinGroup->objects.front();
    // Turns a rig into one line of text per object: name, number of components, local position
    // and, for a drawn part, its material and colour. Local positions make the result independent
    // of where the character stands. Numbers are printed with the stream's six significant digits,
    // so smaller rounding differences do not count.
    auto describe = [](const rt::GameObject& look) {
        std::ostringstream out;
        // The walk takes a mutable reference, hence the cast; the visitor only reads.
        ForEachInTree(const_cast<rt::GameObject&>(look), [&](rt::GameObject& o) {
            const glm::vec3 p = o.transform().localPosition();
            out << o.name << " " << o.components().size() << " at " << p.x << "," << p.y << "," << p.z;
            if (const auto* mesh = o.getComponent<rt::MeshRenderer>()) {
                const glm::vec4& c = mesh->material.color;
                out << " " << mesh->material.name << " " << c.x << "," << c.y << "," << c.z << "," << c.w;
            }
            out << "\n";
        });
        return out.str();
    };
    EXPECT_EQ(describe(rig), describe(reference));
}

TEST_F(CharacterBuilderTest, BuildsInsideATemplateToo) {
    const CharacterLooks looks = Looks(4);
    // The lambda refers to `looks` and the fixture's rig, so both must live until the template has
    // been instantiated.
    runtime_->templates().add("TestBot", [&](rt::Runtime& r) -> rt::GameObject& {
        return BuildCharacter(r, rig_, looks, false);
    });
    rt::GameObject& bot = runtime_->instantiate("TestBot");
    const SkinManager& skins = *bot.getComponent<SkinManager>();
    ASSERT_NE(skins.currentSkinGroup, nullptr);
    // Says two things at once: the current look is built and active, and each other look is either
    // not built or inactive.
    for (const SkinManager::SkinGroup& group : skins.skinGroups)
        EXPECT_EQ(!group.objects.empty() && group.objects.front()->activeSelf(), &group == skins.currentSkinGroup);
    Run(2);
    // Building inside a template must not leave the copy frozen: after two steps the root moves
    // under physics and the animator is on.
    EXPECT_FALSE(bot.getComponent<rt::RigidBody>()->isKinematic());
    EXPECT_TRUE(skins.currentSkinGroup->animator->enabled());
    bot.getComponent<RagDollController>()->SetRagDoll(true);
    const glm::vec3 middle = bot.transform().position() + glm::vec3(0.0f, 0.9f, 0.0f);
    EXPECT_EQ(runtime_->physics().overlapSphere(middle, 3.0f, 1u << rig_.bot.layer).size(), kBoneCount);
}

// The ragdoll stands on its feet and reaches as high as the drawn head, which rises above the
// root capsule (the capsule carries the character; the big head is drawn over it).
TEST_F(CharacterBuilderTest, RestPoseStandsOnItsFeetAndReachesTheTopOfItsHead) {
    // No frame is stepped between building and measuring, so the bones are still in the rest pose.
    rt::GameObject& player = Player();
    // The bounds start inside out, so the first collider replaces both ends whatever its position.
    glm::vec3 low(1e9f), high(-1e9f);
    for (rt::Collider* collider : player.getComponentsInChildren<rt::Collider>()) {
        // The root capsule is left out. It reaches from the feet to its own height by itself and
        // would hide a ragdoll that floats above the floor.
        if (&collider->gameObject() == &player) continue;
        low = glm::min(low, collider->bounds().min);
        high = glm::max(high, collider->bounds().max);
    }
    rt::GameObject* headMesh = nullptr;
    ForEachInTree(player, [&](rt::GameObject& o) {
        if (o.name == "head mesh") headMesh = &o;
    });
    ASSERT_NE(headMesh, nullptr);
    // The mesh is centred on its object, so its top lies half its height above the object's
    // position.
    const float headTop =
        headMesh->transform().position().y + headMesh->getComponent<rt::MeshRenderer>()->mesh.size.y / 2.0f;
    EXPECT_NEAR(low.y, 0.0f, 0.03f);
    EXPECT_NEAR(high.y, headTop, 0.05f);
    EXPECT_NEAR(high.y, rig_.standingHeight, 0.05f);
    // Guards the intended proportion: the head must stick out above the capsule, not merely reach
    // it.
    EXPECT_GT(high.y, rig_.root.height);
}

TEST_F(CharacterBuilderTest, BackdropFigureStandsStillAndLooksThroughItsAnimator) {
    BackdropFigure figure;
    figure.position = {-8.0f, -1.0f, 13.0f};
    figure.scale = 2.5f;
    figure.look.name = "Watcher";
    rt::GameObject& root = BuildBackdropFigure(*runtime_, rig_, figure);
    const glm::vec3 start = root.transform().position();
    // One second, long enough for gravity to show on a body that is not kinematic.
    Run(50);
    EXPECT_EQ(root.transform().position(), start);  // kinematic: no fall
    EXPECT_EQ(root.transform().localScale(), glm::vec3(2.5f));
    // The figure faces -z, opposite to the +z that is forward for an unrotated object.
    EXPECT_NEAR(root.transform().forward().z, -1.0f, 1e-5f);
    EXPECT_TRUE(root.getComponent<rt::RigidBody>()->isKinematic());
    // The root's body is the only one: unlike a playable character's, this rig has no bodies on
    // its bones.
    EXPECT_EQ(root.getComponentsInChildren<rt::RigidBody>().size(), 1u);
    EXPECT_EQ(root.getComponent<SkinManager>(), nullptr);

    // The look-at pass runs before the pose driver: it is attached first.
    IKController* ik = root.getComponentInChildren<IKController>();
    ASSERT_NE(ik, nullptr);
    // Components are compared by their place in the object's list. If the pose driver came first,
    // the look-at request of the IK pass would reach it a frame late or not at all.
    const auto& components = ik->gameObject().components();
    auto position = [&](const rt::Component* c) {
        return std::find_if(components.begin(), components.end(), [&](const auto& p) { return p.get() == c; });
    };
    ASSERT_NE(ik->gameObject().getComponent<rt::Animator>(), nullptr);
    EXPECT_LT(position(ik), position(ik->gameObject().getComponent<PoseDriver>()));
}

TEST_F(CharacterBuilderTest, HeadHookRunsOnEveryLooksHead) {
    // The builder keeps the hook and calls it again whenever a further look is built, so this list
    // must outlive the later SetSkin calls.
    std::vector<rt::GameObject*> heads;
    rt::GameObject& bot =
        BuildCharacter(*runtime_, rig_, Looks(3), false, [&](rt::GameObject& head) { heads.push_back(&head); });
    EXPECT_EQ(heads.size(), 1u);  // the shown look's; the others' when they are built
    SkinManager& skins = *bot.getComponent<SkinManager>();
    // Shows all three in turn. The first is already built and gives no second call, which is why
    // three heads are expected and not four.
    for (const SkinManager::SkinGroup& group : skins.skinGroups) skins.SetSkin(group.skin);
    ASSERT_EQ(heads.size(), 3u);
    for (rt::GameObject* head : heads) {
        EXPECT_EQ(head->name, "head");
        EXPECT_NE(head->getComponent<rt::RigidBody>(), nullptr);
    }
}

TEST_F(CharacterBuilderTest, RagdollKneesBendBackAndElbowsForward) {
    // Each joint is pushed both ways: it must give in one direction and hold in the other. The
    // forward axis is +z, so the negative push on the knee is the one that bends it.
    struct Case {
        Bone bone;
        float push;  // along the character's forward axis
        bool bends;
    };
    const Case cases[] = {
        {Bone::LowerLegL, -3.0f, true}, {Bone::LowerLegL, 3.0f, false},
        {Bone::LowerArmR, 3.0f, true},  {Bone::LowerArmR, -3.0f, false},
    };
    for (const Case& c : cases) {
        rt::GameObject& bot = BuildCharacter(*runtime_, rig_, Looks(2), false);
        Run(2);
        // The ragdoll is switched on before the bodies are pinned, since the switch itself changes
        // which bodies are kinematic.
        bot.getComponent<RagDollController>()->SetRagDoll(true);
        // Everything held still but the one limb, which swings about its joint alone.
        for (rt::RigidBody* body : bot.getComponentsInChildren<rt::RigidBody>()) body->setKinematic(true);
        rt::Transform& limb = BoneOf(bot, c.bone);
        auto* body = limb.gameObject().getComponent<rt::RigidBody>();
        body->setKinematic(false);
        // Without gravity the hanging limb is not pulled back down, so the impulse and the joint's
        // limit alone decide where it ends.
        body->setUseGravity(false);
        body->addImpulse({0.0f, 0.0f, c.push});
        // 0.3 s, time for the limb to swing visibly or to be stopped by its limit.
        Run(15);
        // Where the limb points in its parent's space: forward is +z.
        const glm::vec3 along = limb.localRotation() * glm::vec3(0.0f, -1.0f, 0.0f);
        // Flips the sign to count movement in the direction of the push as positive. A knee pushed
        // back that reaches z -0.5 gives a bend of 0.5 and passes the 0.3 below, which is about 17
        // degrees. The blocked direction may give up to 0.1, about 6 degrees.
        const float bend = along.z * (c.push > 0.0f ? 1.0f : -1.0f);
        if (c.bends) {
            EXPECT_GT(bend, 0.3f) << kBoneNames[BoneIndex(c.bone)] << " pushed " << c.push;
        } else {
            EXPECT_LT(bend, 0.1f) << kBoneNames[BoneIndex(c.bone)] << " pushed " << c.push;
        }
        // The next character is built at the same spot, so this one is removed and a frame is run
        // first.
        runtime_->destroy(bot);
        Run(1);
    }
}

// The player reads apart from the bots: only it has the marker ring; every character has a blob
// shadow, two eyes on the front of its head, and a head drawn larger than its collider.
TEST_F(CharacterBuilderTest, FaceShadowAndThePlayersRing) {
    // Two looks are given but only the shown one is built, so the counts below are those of a
    // single rig.
    for (const bool isPlayer : {true, false}) {
        SCOPED_TRACE(isPlayer ? "player" : "bot");
        rt::GameObject& root = BuildCharacter(*runtime_, rig_, Looks(2, Accessory{ACCESSORY::HAT}), isPlayer);
        int markers = 0, eyes = 0;
        const rt::MeshRenderer* headMesh = nullptr;
        ForEachInTree(root, [&](rt::GameObject& o) {
            markers += o.name == "Marker";
            if (o.name == "Eye") {
                ++eyes;
                EXPECT_GT(o.transform().localPosition().z, 0.0f);  // on the front
            }
            if (o.name == "head mesh") headMesh = o.getComponent<rt::MeshRenderer>();
        });
        EXPECT_EQ(markers, isPlayer ? 1 : 0);
        EXPECT_EQ(eyes, 2);  // on the shown look's head
        ASSERT_NE(headMesh, nullptr);
        // The drawn width is the collider's diameter times the face's head scale: a radius of 0.3
        // and a scale of 1.5 would draw a head 0.9 wide.
        EXPECT_FLOAT_EQ(headMesh->mesh.size.x, 2.0f * rig_.bone(Bone::Head).collider.radius * rig_.face.headScale);
        const auto* shadow = root.getComponent<rt::BlobShadow>();
        ASSERT_NE(shadow, nullptr);
        // The mask holds the tiles' layer and no other, so the shadow is not drawn onto
        // characters.
        EXPECT_EQ(shadow->layers, 1u << static_cast<unsigned>(Platform::kLayer));
    }
}

// How deep a point (in a mesh's own space) lies inside the drawn shape: negative outside.
float DepthInside(const rt::Mesh& mesh, const glm::vec3& p) {
    // Mesh sizes are full extents, while the formulas below measure from the centre.
    const glm::vec3 half = mesh.size / 2.0f;
    switch (mesh.shape) {
        case rt::MeshShape::Sphere: {
            // Dividing by the half extents makes the surface lie at length 1. For a ball the
            // result is exact: radius 0.3 and a point 0.1 from the centre give 0.2. For a
            // stretched shape the smallest radius is used, so the depth of an inside point is
            // never overstated.
            const float r = std::min({half.x, half.y, half.z});
            return r - glm::length(p / half) * r;
        }
        case rt::MeshShape::Capsule: {
            // The capsule stands along y: a segment of half length `reach` with a radius around
            // it. For a size of 0.2 by 0.6 the reach is 0.3 - 0.1 = 0.2, and a point 0.05 beside
            // the segment lies 0.05 deep. The max turns a capsule shorter than its caps into a
            // ball.
            const float r = half.x;
            const float reach = std::max(0.0f, half.y - r);
            return r - glm::distance(p, glm::vec3(0.0f, glm::clamp(p.y, -reach, reach), 0.0f));
        }
        default: {
            // Per axis, how far the point is beyond the face, negative when within it. For half
            // extents 0.2, 0.3, 0.2 the centre gives -0.2, -0.3, -0.2; the largest is the nearest
            // face, so the depth is 0.2. A point at x 0.5 is 0.3 beyond its face and gives -0.3.
            const glm::vec3 q = glm::abs(p) - half;
            const float outside = glm::length(glm::max(q, glm::vec3(0.0f)));
            return -(outside + std::min(std::max({q.x, q.y, q.z}), 0.0f));
        }
    }
}

// The smallest overlap of a bone's drawn shape with its parent's around their joint, over every
// joint of the shown look: the depth of the joint point in the one plus its depth in the other
// (a shape holding a ball around the joint reaches that far into the other in any pose).
float NarrowestJoint(rt::GameObject& character, const RigData& rig, std::string* where) {
    // One driver serves for all bones, so the depths compared below belong to the same rig in the
    // same frame.
    PoseDriver& driver = *character.getComponentInChildren<PoseDriver>();
    auto meshOf = [&](Bone bone) -> rt::GameObject& {
        for (rt::Transform* child : driver.bones[BoneIndex(bone)]->children())
            if (child->gameObject().name == std::string(kBoneNames[BoneIndex(bone)]) + " mesh") return child->gameObject();
        // A reference has to be returned, so a bone without a drawn part ends the test instead of
        // passing for a joined one.
        throw std::runtime_error("no mesh");
    };
    auto depth = [&](Bone bone, const glm::vec3& world) {
        rt::GameObject& mesh = meshOf(bone);
        // The joint is carried into the mesh's own space because DepthInside knows nothing of the
        // part's position or rotation.
        return DepthInside(mesh.getComponent<rt::MeshRenderer>()->mesh, mesh.transform().inverseTransformPoint(world));
    };
    float narrowest = 1e9f;
    for (std::size_t i = 0; i < kBoneCount; ++i) {
        // The hip has no parent and so no joint to measure.
        if (!rig.bones[i].parent) continue;
        const glm::vec3 joint = driver.bones[i]->position();
        // A bone's origin is the joint with its parent. One term may be negative as long as the
        // other makes up for it: 0.10 deep in the child and 0.03 outside the parent still leave an
        // overlap of 0.07.
        const float overlap = depth(static_cast<Bone>(i), joint) + depth(*rig.bones[i].parent, joint);
        if (overlap < narrowest) {
            narrowest = overlap;
            *where = std::string(kBoneNames[i]);
        }
    }
    return narrowest;
}

// --- pose driver ---

TEST_F(CharacterPoseTest, DisabledAnimatorLeavesTheBonesAlone) {
    rt::GameObject& player = Player();
    Run(5);
    rt::Animator& animator = AnimatorOf(player);
    // Asks for the run before switching off, so a driver that still worked would swing the thigh
    // and give itself away.
    animator.setFloat("Speed", 1.0f);
    animator.setEnabled(false);
    rt::Transform& thigh = BoneOf(player, Bone::UpperLegL);
    const glm::quat held = rt::quatFromEuler({30.0f, 10.0f, 5.0f});
    thigh.setLocalRotation(held);
    Run(10);
    // Compared exactly: the rotation must not have been written at all, not even with a nearly
    // equal value.
    EXPECT_EQ(thigh.localRotation(), held);

    animator.setEnabled(true);
    // One frame is enough for the enabled animator to take the bone back.
    Run(1);
    EXPECT_NE(thigh.localRotation(), held);
}

TEST_F(CharacterPoseTest, RunCycleRateFollowsThePlaybackSpeed) {
    // Sign changes of the left thigh's swing over 2.5 s: two per stride cycle.
    auto swings = [&](float playback) {
        rt::GameObject& player = Player();
        Run(1);
        rt::Animator& animator = AnimatorOf(player);
        // The parameter selects running; the `speed` field on the next line scales how fast the
        // motion plays. They are separate controls, and the test varies only the latter.
        animator.setFloat("Speed", 1.0f);
        animator.speed = playback;
        rt::Transform& thigh = BoneOf(player, Bone::UpperLegL);
        // 0.2 s to get into the run before counting begins.
        Run(10);
        int changes = 0;
        float last = thigh.localRotation().x;
        for (int i = 0; i < 125; ++i) {
            Run(1);
            // For a swing about the x axis, the sign of the quaternion's x tells which side of
            // straight down the thigh is on.
            const float now = thigh.localRotation().x;
            // Adds 1 when the sign differs from the previous frame's. A stride passes straight
            // down twice, once each way.
            changes += (now > 0.0f) != (last > 0.0f);
            last = now;
        }
        runtime_->destroy(player);
        return changes;
    };
    const float perSecond = 2.0f * rig_.animation.run.frequency;
    // Counting may begin anywhere in the stride, so one change more or less is allowed. A run of 2
    // strides per second would give 4 changes a second: 10 in the 2.5 s, or 5 at half playback
    // speed.
    EXPECT_NEAR(swings(1.0f), perSecond * 2.5f, 1.0f);
    EXPECT_NEAR(swings(0.5f), perSecond * 1.25f, 1.0f);
}

TEST_F(CharacterPoseTest, EachDanceIsItsOwnMotion) {
    std::vector<rt::GameObject*> dancers;
    for (std::size_t dance = 0; dance < kDanceCount; ++dance) {
        rt::GameObject& dancer = Player();
        // Two units apart, well clear of the capsules' radius of 0.35, so the dancers do not push
        // each other.
        dancer.transform().setLocalPosition({static_cast<float>(dance) * 2.0f, 0.0f, 0.0f});
        dancers.push_back(&dancer);
    }
    Run(1);
    for (std::size_t dance = 0; dance < kDanceCount; ++dance) {
        rt::Animator& animator = AnimatorOf(*dancers[dance]);
        // The dances are chosen through two parameters: a negative speed together with the dance's
        // index as a float.
        animator.setFloat("Speed", -1.0f);
        animator.setFloat("Dancing", static_cast<float>(dance));
    }
    // Every bone at a few moments of the dance.
    std::vector<std::vector<glm::quat>> samples(kDanceCount);
    // Samples are taken 0.4 s apart and in the same bone order for each dancer, so equal indexes
    // in two lists mean the same bone at the same moment.
    for (int moment = 0; moment < 4; ++moment) {
        Run(20);
        for (std::size_t dance = 0; dance < kDanceCount; ++dance)
            for (std::size_t bone = 0; bone < kBoneCount; ++bone)
                samples[dance].push_back(BoneOf(*dancers[dance], static_cast<Bone>(bone)).localRotation());
    }
    for (std::size_t a = 0; a < kDanceCount; ++a) {
        for (std::size_t b = a + 1; b < kDanceCount; ++b) {
            // One bone that differs by more than 20 degrees at one of the moments is enough to
            // tell two dances apart. Each pair is compared once, because b starts after a.
            float widest = 0.0f;
            for (std::size_t i = 0; i < samples[a].size(); ++i)
                widest = std::max(widest, AngleBetween(samples[a][i], samples[b][i]));
            EXPECT_GT(widest, 20.0f) << rig_.animation.dances[a].name << " vs " << rig_.animation.dances[b].name;
        }
    }
}

TEST_F(CharacterPoseTest, FallingFlailsUntilTheCharacterHasLanded) {
    rt::GameObject& player = Player();
    // Lifted before the first step, so the whole drop is simulated from a height of 4.
    player.transform().setLocalPosition({0.0f, 4.0f, 0.0f});
    Run(1);
    AnimatorOf(player).setTrigger("Falling");
    const PoseDriver& pose = *player.getComponentInChildren<PoseDriver>();
    Run(1);
    EXPECT_TRUE(pose.IsFalling());
    // 32 frames, or 0.64 s, have now passed since the lift. Under normal gravity that is a fall of
    // about 2 units, leaving the character near y 2.
    Run(30);  // still in the air (a 4 m drop takes about 0.9 s)
    EXPECT_GT(player.transform().position().y, 0.5f);
    EXPECT_TRUE(pose.IsFalling());
    // Brings the total to about 2 s, well past the landing.
    Run(70);
    EXPECT_NEAR(player.transform().position().y, 0.0f, 0.05f);
    // Nothing in the test ends the fall; the driver does so itself once the character is down.
    EXPECT_FALSE(pose.IsFalling());
}

// --- rig data ---

class CharacterRigTest : public ::testing::Test {
protected:
    // A folder of its own for each test, so a rig written by one is not found by another.
    void SetUp() override { dir_ = MakeTempFolder("rig_test"); }
    void TearDown() override { fs::remove_all(dir_); }

    // The message of loading the shipped rig changed by `edit`, or "" when it loads.
    std::string LoadError(const std::function<void(json&)>& edit) {
        // The shipped file is read afresh on each call, so edits do not add up from one case to
        // the next.
        std::ifstream in(DataDir() / RigLoader::kFile);
        json rig = json::parse(in);
        edit(rig);
        // The stream is a temporary and closes at the end of this statement. The file is therefore
        // complete on disk before the loader opens it.
        std::ofstream(dir_ / RigLoader::kFile) << rig.dump(2);
        try {
            RigLoader::Load(dir_);
        } catch (const ContentError& e) {
            // Only content errors become a message; another exception escapes and fails the test.
            return e.what();
        }
        return "";
    }

    fs::path dir_;
};

TEST_F(CharacterRigTest, ShippedRigLoads) {
    const RigData rig = RigLoader::Load(DataDir());
    EXPECT_FALSE(rig.bone(Bone::Hip).parent);
    EXPECT_EQ(rig.bone(Bone::LowerLegL).parent, Bone::UpperLegL);
    EXPECT_EQ(rig.player.layer, 8);
    EXPECT_EQ(rig.player.tag, "Player");
    EXPECT_EQ(rig.bot.layer, 9);
    EXPECT_EQ(rig.bot.tag, "Bot");
    // Knees bend back only, elbows forward only.
    EXPECT_GE(rig.bone(Bone::LowerLegR).joint.bendX.min, 0.0f);
    // A negative turn about x carries a hanging limb forward: at -90 degrees (0, -1, 0) becomes
    // (0, 0, 1). A maximum at or below 0 therefore rules out bending back, and the knee's minimum
    // at or above 0 is the mirror of it.
    EXPECT_LE(rig.bone(Bone::LowerArmR).joint.bendX.max, 0.0f);
}

// Each case breaks one thing in an otherwise good rig and expects the full text: the file, the
// path to the field, then the problem.
TEST_F(CharacterRigTest, BadRigNamesFileFieldAndProblem) {
    struct Case {
        std::function<void(json&)> edit;
        std::string message;
    };
    // The order matters, since this list is compared as part of the loader's messages.
    const std::string bones = "hip, spine, head, upperArmL, lowerArmL, upperArmR, lowerArmR, upperLegL, lowerLegL, "
                              "upperLegR, lowerLegR";
    // Figures in the messages follow from the rest of the rig. A lower leg with a collider radius
    // of 0.12 needs a height of at least 0.24, so 0.1 is refused. Raising the hip to 1.25 lifts
    // the feet to 0.250, because the legs reach 1.0 below it. Changing such values in the shipped
    // rig means changing the texts here.
    const Case cases[] = {
        {[](json& j) { j["bones"].erase("head"); }, "rig.json: bones.head: missing required field"},
        {[](json& j) { j["bones"]["tail"] = j["bones"]["head"]; },
         "rig.json: bones.tail: unknown field (expected one of " + bones + ")"},
        {[](json& j) { j["bones"]["spine"]["parent"] = "tail"; },
         "rig.json: bones.spine.parent: unknown bone \"tail\" (expected one of " + bones + ")"},
        {[](json& j) { j["bones"]["hip"]["parent"] = "spine"; },
         "rig.json: bones.hip.parent: the hip is the rig's reference bone and has no parent"},
        {[](json& j) { j["bones"]["hip"]["joint"] = j["bones"]["spine"]["joint"]; },
         "rig.json: bones.hip.joint: the hip has no joint (it has no parent bone)"},
        {[](json& j) { j["bones"]["spine"].erase("joint"); }, "rig.json: bones.spine.joint: missing required field"},
        {[](json& j) { j["bones"]["upperArmL"]["parent"] = "lowerArmL"; },
         "rig.json: bones.upperArmL.parent: the parents of \"upperArmL\" loop without reaching the hip"},
        {[](json& j) { j["bones"]["lowerLegL"]["joint"]["bendX"] = {140, 0}; },
         "rig.json: bones.lowerLegL.joint.bendX: minimum 140 is above maximum 0"},
        {[](json& j) { j["face"]["headScale"] = 0.5; },
         "rig.json: face.headScale: must be at least 1 (the head is never drawn smaller than its collider)"},
        {[](json& j) { j["marker"].erase("color"); }, "rig.json: marker.color: missing required field"},
        {[](json& j) { j["bones"]["head"]["joint"]["twistY"] = 95; },
         "rig.json: bones.head.joint.twistY: 95 is outside 0 to 89"},
        {[](json& j) { j["bones"]["lowerLegR"]["collider"]["height"] = 0.1; },
         "rig.json: bones.lowerLegR.collider.height: 0.1 is shorter than the capsule's two caps (twice the radius, "
         "0.24)"},
        {[](json& j) { j["bones"]["lowerLegR"]["mesh"]["height"] = 0.1; },
         "rig.json: bones.lowerLegR.mesh.height: 0.1 is shorter than the capsule's two caps (twice the radius, "
         "0.28)"},
        {[](json& j) { j["bones"]["head"]["mesh"] = j["bones"]["head"]["collider"]; },
         "rig.json: bones.head.mesh: the head is drawn from its collider (face.headScale sizes it)"},
        {[](json& j) { j["marker"]["outline"] = 0.2; }, "rig.json: marker.outline: must be at most 0.08 of the diameter"},
        {[](json& j) { j["bones"]["spine"]["collider"] = {{"shape", "box"}, {"radius", 0.2}}; },
         "rig.json: bones.spine.collider.radius: unknown field (expected one of shape, center, size)"},
        {[](json& j) { j["bones"]["spine"]["mass"] = -2; }, "rig.json: bones.spine.mass: must be greater than 0, got -2"},
        {[](json& j) { j["bones"]["hip"]["offset"] = {0.0, 1.25, 0.0}; },
         "rig.json: bones: the feet of the rest pose are at y 0.250; they must stand at the character's origin (0)"},
        {[](json& j) { j["bot"]["layer"] = 8; },
         "rig.json: bot.layer: the bots need a layer of their own, apart from the player's"},
        {[](json& j) { j["player"]["layer"] = 40; }, "rig.json: player.layer: layer 40 is outside 0 to 31"},
        {[](json& j) { j["player"]["tag"] = ""; }, "rig.json: player.tag: must not be empty"},
        {[](json& j) { j["accessories"]["hat"] = json::array(); },
         "rig.json: accessories.hat: an accessory needs at least one part"},
        {[](json& j) { j["animation"]["dances"].erase(0); },
         "rig.json: animation.dances: expected exactly 7 dances, found 6"},
        {[](json& j) { j["animation"]["dances"][2]["swing"][0]["axis"] = "w"; },
         "rig.json: animation.dances[2].swing[0].axis: unknown axis \"w\" (expected one of x, y, z)"},
        {[](json& j) { j["animation"]["idlePoses"][0]["pose"]["tail"] = {0, 0, 0}; },
         "rig.json: animation.idlePoses[0].pose.tail: unknown field (expected one of " + bones + ")"},
        {[](json& j) { j["wings"] = 2; },
         "rig.json: wings: unknown field (expected one of bones, root, shadow, face, marker, player, bot, accessories, animation)"},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadError(c.edit), c.message);
    // The same route with no edit must load; otherwise the messages above could stem from the
    // copying instead of the edits.
    EXPECT_EQ(LoadError([](json&) {}), "");
}

TEST_F(CharacterRigTest, MissingRigFileIsReported) {
    try {
        RigLoader::Load(dir_);
        // Reached only when the load returns normally.
        FAIL() << "loaded a folder without a rig";
    } catch (const ContentError& e) {
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix and leaves the rest of the wording open.
        EXPECT_EQ(std::string(e.what()).rfind("rig.json: ", 0), 0u) << e.what();
    }
}

}  // namespace

// No gap opens between drawn parts: standing, through the run cycle, flailing in a fall and as a
// ragdoll thrown about, every part overlaps its parent around their joint.
TEST_F(CharacterPoseTest, DrawnPartsStayJoinedInEveryPose) {
    // Units: about a pixel and a half at phone size; a thrown ragdoll's joints give a little.
    constexpr float kOverlap = 0.04f, kRagdollOverlap = 0.02f;
    rt::GameObject& bot = BuildCharacter(*runtime_, rig_, Looks(2), false);
    Run(2);
    // `start` runs once when the phase begins, then the overlap is measured after each of its
    // frames.
    struct Phase {
        const char* name;
        std::function<void()> start;
        int frames;
        float overlap;
    };
    // The phases share one bot and run in order, each starting from the pose the last one left.
    // The ragdoll comes last because no later phase sets the bot upright again.
    const Phase phases[] = {
        {"standing", [] {}, 10, kOverlap},
        {"running", [&] { AnimatorOf(bot).setFloat("Speed", 1.0f); }, 60, kOverlap},
        {"falling", [&] { AnimatorOf(bot).setTrigger("Falling"); }, 30, kOverlap},
        {"ragdoll",
         [&] {
             // The bodies must be released before they are pushed: an impulse does not move a
             // kinematic body.
             bot.getComponent<RagDollController>()->SetRagDoll(true);
             for (rt::RigidBody* body : bot.getComponentsInChildren<rt::RigidBody>()) body->addImpulse({4.0f, 6.0f, 2.0f});
             // Pulls the head against the throw. With equal impulses of 4 along x, the head keeps
             // 4 - 3 = 1 while the other parts keep 4, which strains the neck joint.
             BoneOf(bot, Bone::Head).gameObject().getComponent<rt::RigidBody>()->addImpulse({-3.0f, 0.0f, 0.0f});
         },
         80, kRagdollOverlap},
    };
    for (const Phase& phase : phases) {
        phase.start();
        std::string where;
        // Starts above any real overlap, so the first frame of each phase sets it and no phase
        // inherits the previous one's result.
        float narrowest = 1e9f;
        for (int i = 0; i < phase.frames; ++i) {
            // Measuring after each single frame catches a gap that opens for a moment and closes
            // again before the phase ends.
            Run(1);
            std::string at;
            const float overlap = NarrowestJoint(bot, rig_, &at);
            if (overlap < narrowest) {
                narrowest = overlap;
                where = at;
            }
        }
        // `where` names the child bone of the worst joint, which points to the part to enlarge in
        // the rig data when this fails.
        EXPECT_GE(narrowest, phase.overlap) << phase.name << ": at the joint of " << where;
    }
}
