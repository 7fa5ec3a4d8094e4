/*
 * Checks how arena tiles drop, come back to their place and carry what stands on them, and that
 * the debug keys work only where they are switched on. The arena tests build a small arena in a
 * new runtime, move tiles with Fall and Show or with key presses, and advance time in fixed frames
 * through RunFor. Time passes only in those steps, so a check placed right after a call sees what
 * the call did at once, and later checks see the tween or the physics.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArenaFixtures.hpp"
#include "match/Map.hpp"
#include "match/Platform.hpp"
#include "runtime/Ease.hpp"
#include "runtime/physics/BoxCollider.hpp"
#include "runtime/physics/Collider.hpp"
#include "runtime/physics/RigidBody.hpp"

namespace {
using arena_test::InstantiateArena;
using arena_test::SmallLayout;

constexpr float kPlatformFrame = 0.02f;

// Rounds to the nearest whole number of frames, so that a quotient just under an integer does not
// lose one: 0.5 s at 0.02 s gives 25 steps, and 0.25 s at 0.025 s gives 10.
void RunFor(rt::Runtime& rt, float seconds, float frame = kPlatformFrame) {
    const int frames = static_cast<int>(seconds / frame + 0.5f);
    for (int i = 0; i < frames; ++i) rt.step(frame);
}

// A quaternion and its negative describe the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so the tolerance
// allows about half a degree.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

// Remembers the tags of the triggers its object enters, in order.
struct TriggerLog : rt::Component {
    std::vector<std::string> entered;
    void onTriggerEnter(rt::Collider& other) override { entered.push_back(other.gameObject().tag); }
};

// Tests that loop over the shapes build a new runtime for each one, so no tile state passes from
// one shape to the next.
const TILE_SHAPE kShapes[] = {TILE_SHAPE::BOX, TILE_SHAPE::HEXAGON};
}  // namespace

TEST(Platform, ShowOnATileThatNeverFellDipsAndRisesOverHalfASecond) {
    for (TILE_SHAPE shape : kShapes) {
        SCOPED_TRACE(static_cast<int>(shape));
        rt::Runtime rt(1);
        Map& map = *InstantiateArena(rt, SmallLayout(shape)).getComponent<Map>();
        rt.step(kPlatformFrame);
        Platform& tile = *map.platforms[1];
        const glm::vec3 start = tile.transform().position();

        tile.Show();
        // No step has run since Show, so the dip of 0.3 is a jump made by the call itself; only
        // the rise takes time.
        EXPECT_FLOAT_EQ(tile.transform().position().y, start.y - 0.3f);
        // Quarter-second frames of 0.025 s land exactly on 0.25 s and 0.5 s.
        RunFor(rt, 0.25f, 0.025f);
        // The expected height follows the runtime's default ease instead of assuming a curve: the
        // dipped height plus the eased share of 0.3 at half the duration.
        const float halfway = start.y - 0.3f + 0.3f * rt::evaluateEase(rt.tweens().defaultEase(), 0.5f);
        EXPECT_NEAR(tile.transform().position().y, halfway, 1e-4f);
        EXPECT_GT(tile.transform().position().y, start.y - 0.3f);
        EXPECT_LT(tile.transform().position().y, start.y);
        RunFor(rt, 0.25f, 0.025f);
        EXPECT_FLOAT_EQ(tile.transform().position().y, start.y);
        EXPECT_FLOAT_EQ(tile.transform().position().x, start.x);
        EXPECT_FLOAT_EQ(tile.transform().position().z, start.z);

        // Held in place afterwards.
        RunFor(rt, 1.0f);
        EXPECT_FLOAT_EQ(tile.transform().position().y, start.y);
    }
}

TEST(Platform, AFallenTileShownAgainStartsBelowItsPlaceAndEndsExactlyThere) {
    for (TILE_SHAPE shape : kShapes) {
        SCOPED_TRACE(static_cast<int>(shape));
        rt::Runtime rt(1);
        Map& map = *InstantiateArena(rt, SmallLayout(shape)).getComponent<Map>();
        rt.step(kPlatformFrame);
        Platform& tile = *map.platforms[0];
        // The place and rotation are noted before the fall, as they are what Show has to restore.
        const glm::vec3 start = tile.transform().position();
        const glm::quat startRotation = tile.transform().rotation();

        tile.Fall();
        // A tumble, so that the rotation has something to restore.
        tile.gameObject().getComponent<rt::RigidBody>()->setAngularVelocity({1.5f, 0.5f, 2.0f});
        RunFor(rt, 0.5f);
        EXPECT_LT(tile.transform().position().y, start.y - 1.0f);
        EXPECT_FALSE(SameRotation(tile.transform().rotation(), startRotation));
        // The other tile stays.
        EXPECT_FLOAT_EQ(map.platforms[1]->transform().position().y, start.y);

        tile.Show();
        const glm::vec3 shown = tile.transform().position();
        EXPECT_FLOAT_EQ(shown.x, start.x);
        EXPECT_FLOAT_EQ(shown.y, start.y - 0.3f);
        EXPECT_FLOAT_EQ(shown.z, start.z);
        EXPECT_TRUE(SameRotation(tile.transform().rotation(), startRotation));
        // The body must be kinematic again, or gravity would pull against the rise and the tile
        // would not stay in place afterwards.
        EXPECT_TRUE(tile.gameObject().getComponent<rt::RigidBody>()->isKinematic());

        RunFor(rt, 0.5f);
        EXPECT_FLOAT_EQ(tile.transform().position().y, start.y);
        RunFor(rt, 1.0f);
        EXPECT_FLOAT_EQ(tile.transform().position().y, start.y);
        EXPECT_TRUE(SameRotation(tile.transform().rotation(), startRotation));
    }
}

TEST(Platform, WillFallIsTrueWhenATileIsCreated) {
    rt::Runtime rt(1);
    // No step runs before the check, so the flag has to be set by the time the arena is
    // instantiated.
    Map& map = *InstantiateArena(rt, SmallLayout(TILE_SHAPE::BOX)).getComponent<Map>();
    for (const Platform* tile : map.platforms) EXPECT_TRUE(tile->willFall);
}

TEST(Platform, ADroppingTileCarriesWhatStandsOnItThroughGroundThenFall) {
    for (TILE_SHAPE shape : kShapes) {
        SCOPED_TRACE(static_cast<int>(shape));
        rt::Runtime rt(1);
        Map& map = *InstantiateArena(rt, SmallLayout(shape)).getComponent<Map>();
        Platform& tile = *map.platforms[0];
        // The tile's upper face is 0.25 above its position.
        const glm::vec3 top = tile.transform().position() + glm::vec3(0.0f, 0.25f, 0.0f);

        rt::GameObject& crate = rt.createObject("Crate");
        // The crate starts with its centre 0.5 above the face and settles at 0.25, half its own
        // height, so it first drops a short way onto the tile.
        crate.transform().setPosition(top + glm::vec3(0.0f, 0.5f, 0.0f));
        crate.addComponent<rt::BoxCollider>(glm::vec3(0.5f));
        crate.addComponent<rt::RigidBody>(1.0f);
        TriggerLog& log = crate.addComponent<TriggerLog>();

        RunFor(rt, 1.0f);
        EXPECT_NEAR(crate.transform().position().y, top.y + 0.25f, 0.05f);
        EXPECT_TRUE(log.entered.empty());

        tile.Fall();
        RunFor(rt, 0.5f);
        // Measured between centres: 0.25 from the tile's centre to its face plus 0.25 from there
        // to the crate's centre gives the expected 0.5.
        const float gap = crate.transform().position().y - tile.transform().position().y;
        EXPECT_LT(tile.transform().position().y, top.y - 1.0f);
        EXPECT_NEAR(gap, 0.5f, 0.1f) << "the crate rides down on the tile";

        RunFor(rt, 2.5f);
        // The whole list is compared, so a missing zone, a second entry into one or the opposite
        // order fails the test.
        EXPECT_EQ(log.entered, (std::vector<std::string>{"Ground", "Fall"}));
    }
}

TEST(Platform, DebugKeysDropAndRaiseEveryTileOnlyWhenSwitchedOn) {
    struct Case {
        bool debugKeys;
        bool dropped;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.debugKeys);
        rt::Runtime rt(1);
        Platform::DebugKeys(rt) = c.debugKeys;
        Map& map = *InstantiateArena(rt, SmallLayout(TILE_SHAPE::BOX)).getComponent<Map>();
        rt.step(kPlatformFrame);
        const float startY = map.platforms[0]->transform().position().y;

        rt.input().pressKey("s");
        RunFor(rt, 0.5f);
        for (const Platform* tile : map.platforms)
            EXPECT_EQ(tile->transform().position().y < startY - 0.5f, c.dropped);

        rt.input().pressKey("w");
        // The run of 0.6 s is longer than the half second a tile takes to rise. With the switch
        // off the tiles never left, so the same check holds in both cases.
        RunFor(rt, 0.6f);
        for (const Platform* tile : map.platforms) EXPECT_FLOAT_EQ(tile->transform().position().y, startY);
    }
}

TEST(Platform, TheDebugSwitchBelongsToItsRuntime) {
    {
        // The inner scope destroys the first runtime before the second is made; a switch kept in a
        // plain global would still be on in the fresh one.
        rt::Runtime rt(1);
        Platform::DebugKeys(rt) = true;
    }
    rt::Runtime fresh(1);
    EXPECT_FALSE(Platform::DebugKeys(fresh));
}
