/*
 * Puts a bot built by BuildCharacter through the switch between upright and ragdoll and checks
 * which of its parts are live in each state. Upright means the root's collider and body, the
 * shadow and the animator work while the bones are frozen, and SetRagDoll(true) swaps the two
 * sets. DisableRagDoll goes back gradually: the root returns at once, tweens then run, and
 * OnDisableRagDoll marks the moment when shadow and animator are on again. The tests share one
 * fixture, whose simulation advances only through Run, so frame counts stand for exact spans of
 * time.
 */
#include "StartSceneWorld.hpp"
#include "match/RagDollController.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "boot/StartScene.hpp"
#include "core/GameManager.hpp"
#include "core/content/ContentLoader.hpp"
#include "match/SkinManager.hpp"
#include "match/character/CharacterBuilder.hpp"
#include "match/character/RigLoader.hpp"
#include "runtime/Animator.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/BoxCollider.hpp"
#include "runtime/physics/Collider.hpp"
#include "runtime/physics/RigidBody.hpp"

namespace {

namespace fs = std::filesystem;
// Seconds simulated by one step. Frame counts below convert through it: Run(5) is 0.1 s and
// Run(40) is 0.8 s.
constexpr float kRagDollFrame = 0.02f;

struct RagDollListener {
    int calls = 0;
    void Heard() { ++calls; }
};

// A bot with two looks standing on a wide static floor, in a game whose start scene is up.
class RagDollControllerTest : public ::testing::Test {
protected:
    // The floor has to exist before the bot takes its first steps, or the upright body would start
    // falling. The component pointers are fetched once here and reused by the helpers.
    void SetUp() override {
        world_.AddFloor(40.0f);

        CharacterLooks looks;
        // The loop index doubles as the SKIN value, so the bot carries exactly the looks 0 and 1,
        // which the change of look test switches between.
        for (int i = 0; i < 2; ++i) looks.push_back({static_cast<SKIN>(i), CharacterLook{"Look " + std::to_string(i)}});
        bot_ = &BuildCharacter(*runtime_, rig_, looks, false);
        ragdoll_ = bot_->getComponent<RagDollController>();
        skins_ = bot_->getComponent<SkinManager>();
        Run(3);  // start: upright
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) runtime_->step(kRagDollFrame);
    }
    rt::GameObject& Shadow() const { return *ragdoll_->fakeShadow; }
    rt::RigidBody& RootBody() const { return *bot_->getComponent<rt::RigidBody>(); }
    rt::Collider& RootCollider() const { return *bot_->getComponent<rt::Collider>(); }
    rt::Transform& Hip() const { return *skins_->currentSkinGroup->hipTrans; }
    // Gathers the bodies in the bot's hierarchy and takes out the root's own by pointer
    // comparison, since that one is expected to be in the opposite state to the bones. The list is
    // built anew on each call, so it follows a change of look.
    std::vector<rt::RigidBody*> Bones() const {
        std::vector<rt::RigidBody*> bones = bot_->getComponentsInChildren<rt::RigidBody>();
        std::erase(bones, &RootBody());
        return bones;
    }
    // Pushes the root body along with the bones, from a point half a unit above the root's
    // position and one unit to its -z side. That the root doesn't move is therefore a result of
    // its being kinematic, not of its being left out.
    void Explode() {
        const glm::vec3 centre = bot_->transform().position() + glm::vec3(0.0f, 0.5f, -1.0f);
        for (rt::RigidBody* body : bot_->getComponentsInChildren<rt::RigidBody>())
            body->addExplosionImpulse(12.0f, centre, 5.0f, 0.5f);
    }
    // Bones must be both kinematic and without an enabled collider: one that kept its collider
    // could still push against the root's or the floor.
    void ExpectUpright() const {
        EXPECT_TRUE(RootCollider().enabled());
        EXPECT_FALSE(RootBody().isKinematic());
        EXPECT_TRUE(Shadow().activeSelf());
        EXPECT_TRUE(skins_->currentSkinGroup->animator->enabled());
        for (rt::RigidBody* bone : Bones()) {
            EXPECT_TRUE(bone->isKinematic()) << bone->gameObject().name;
            EXPECT_FALSE(bone->gameObject().getComponent<rt::Collider>()->enabled()) << bone->gameObject().name;
        }
    }

    // world_ has to stay the first member: the initializers of runtime_ and rig_ below read from
    // it, and members are initialized in declaration order.
    StartSceneWorld world_{7, "ragdoll_test"};
    rt::Runtime* runtime_ = &world_.runtime();
    const RigData& rig_ = world_.rig();
    rt::GameObject* bot_ = nullptr;
    RagDollController* ragdoll_ = nullptr;
    SkinManager* skins_ = nullptr;
};

TEST_F(RagDollControllerTest, StartsUprightAndSwitchesToRagdoll) {
    ExpectUpright();

    ragdoll_->SetRagDoll(true);
    // The root's own collider and body are among the collected ones, yet the root stays out of it.
    EXPECT_FALSE(RootCollider().enabled());
    EXPECT_TRUE(RootBody().isKinematic());
    EXPECT_FALSE(Shadow().activeSelf());
    EXPECT_FALSE(skins_->currentSkinGroup->animator->enabled());
    // Fatal on purpose: with an empty list the loop below would pass without checking a single
    // bone.
    ASSERT_EQ(Bones().size(), kBoneCount);  // only the shown look's bones are collected
    for (rt::RigidBody* bone : Bones()) {
        EXPECT_FALSE(bone->isKinematic()) << bone->gameObject().name;
        EXPECT_TRUE(bone->gameObject().getComponent<rt::Collider>()->enabled()) << bone->gameObject().name;
    }

    ragdoll_->SetRagDoll(false);
    ExpectUpright();
}

TEST_F(RagDollControllerTest, BonesFlyAfterAnImpulseWhileTheRootStays) {
    ragdoll_->SetRagDoll(true);
    const glm::vec3 rootBefore = bot_->transform().position();
    const glm::vec3 hipBefore = Hip().position();
    Explode();
    Run(10);
    // Ten frames give the impulse 0.2 s to act. The hip must travel more than 0.3 units while the
    // root may shift by no more than rounding.
    EXPECT_GT(glm::length(Hip().position() - hipBefore), 0.3f);
    EXPECT_LT(glm::length(bot_->transform().position() - rootBefore), 1e-4f);
}

TEST_F(RagDollControllerTest, DisableRagDollStandsUpThenReports) {
    RagDollListener listener;
    ragdoll_->OnDisableRagDoll.Subscribe(&listener, &RagDollListener::Heard);
    ragdoll_->SetRagDoll(true);
    Explode();
    // 0.8 s of flight takes the bones well away from the upright pose before the bot is told to
    // stand.
    Run(40);

    ragdoll_->DisableRagDoll();
    EXPECT_TRUE(RootCollider().enabled());
    EXPECT_FALSE(RootBody().isKinematic());
    // The in-between state: root and bones are already switched, but shadow and animator stay off
    // until the tweens are done.
    EXPECT_FALSE(Shadow().activeSelf());
    EXPECT_FALSE(skins_->currentSkinGroup->animator->enabled());
    for (rt::RigidBody* bone : Bones()) EXPECT_TRUE(bone->isKinematic());

    int frames = 0;
    // The cap of 20 frames turns a report that never comes into a failure instead of an endless
    // loop.
    while (listener.calls == 0 && frames < 20) {
        Run(1);
        ++frames;
        if (listener.calls == 0) {
            EXPECT_FALSE(Shadow().activeSelf()) << "frame " << frames;
        }
    }
    // 0.3 s of tweens at 0.02 s a frame, plus one frame for rounding.
    EXPECT_LE(frames, 16);
    ASSERT_EQ(listener.calls, 1);
    const glm::vec3 euler = bot_->transform().eulerAngles();
    // Angles wrap at 360, so a tiny negative tilt may read as 359.9995. Taking the smaller of the
    // angle and its distance to 360 gives 0.0005, which passes.
    EXPECT_NEAR(std::min(euler.x, 360.0f - euler.x), 0.0f, 1e-3f);
    EXPECT_NEAR(std::min(euler.z, 360.0f - euler.z), 0.0f, 1e-3f);
    ExpectUpright();

    // Another 0.6 s, twice the length of the tweens, shows that the report comes once and isn't
    // repeated.
    Run(30);
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(RagDollControllerTest, RagdollDuringStandUpCancelsIt) {
    RagDollListener listener;
    ragdoll_->OnDisableRagDoll.Subscribe(&listener, &RagDollListener::Heard);
    ragdoll_->SetRagDoll(true);
    Run(10);
    ragdoll_->DisableRagDoll();
    Run(5);
    // Five frames are 0.1 s of the 0.3 s stand-up, so the tween must still be running; otherwise
    // the cancelling below would prove nothing.
    ASSERT_TRUE(runtime_->tweens().isTweening(&bot_->transform()));

    ragdoll_->SetRagDoll(true);
    EXPECT_FALSE(runtime_->tweens().isTweening(&bot_->transform()));
    // 0.8 s is longer than the whole stand-up, so a completion left over from the cancelled tween
    // would have fired by now.
    Run(40);
    EXPECT_EQ(listener.calls, 0);
    EXPECT_FALSE(Shadow().activeSelf());
    EXPECT_FALSE(skins_->currentSkinGroup->animator->enabled());
}

TEST_F(RagDollControllerTest, ChangeOfLookStandsTheNewRigUp) {
    ragdoll_->SetRagDoll(true);
    Explode();
    Run(5);
    const SkinManager::SkinGroup* old = skins_->currentSkinGroup;
    // Picks whichever of the two looks isn't worn, so the test doesn't depend on the one the bot
    // was given.
    skins_->SetSkin(old->skin == SKIN::DEFAULT ? SKIN::JASON : SKIN::DEFAULT);
    ASSERT_NE(skins_->currentSkinGroup, old);
    EXPECT_FALSE(old->objects.front()->activeSelf());
    ExpectUpright();
    // The collected bodies are the new rig's: the ragdoll frees them.
    ragdoll_->SetRagDoll(true);
    for (rt::RigidBody* bone : Bones()) {
        // Ties the bones to the new look's first object. Stale bodies of the old rig would fail
        // here even if their flags were right.
        EXPECT_TRUE(bone->transform().isChildOf(skins_->currentSkinGroup->objects.front()->transform()));
        EXPECT_FALSE(bone->isKinematic()) << bone->gameObject().name;
        EXPECT_TRUE(bone->gameObject().getComponent<rt::Collider>()->enabled()) << bone->gameObject().name;
    }
}

}  // namespace
