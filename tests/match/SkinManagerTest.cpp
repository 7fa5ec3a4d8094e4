/*
 * Checks which look a character shows and when it changes. Characters are built with a list of
 * looks, each becoming a group in SkinManager, and ShownGroup confirms that the current group
 * alone is active. A player takes the skin saved in GameManager and follows later changes only
 * when OnChangeSkin is dispatched, so the tests save first and dispatch second. A bot draws its
 * look from the runtime's random generator, leaving out the saved one, which is why the bot test
 * reseeds it before each build.
 */
#include "StartSceneWorld.hpp"
#include "match/SkinManager.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "boot/StartScene.hpp"
#include "core/EventGlobalManager.hpp"
#include "core/GameManager.hpp"
#include "core/content/ContentLoader.hpp"
#include "match/character/CharacterBuilder.hpp"
#include "match/character/RigLoader.hpp"
#include "runtime/Animator.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/Runtime.hpp"

namespace {

namespace fs = std::filesystem;
constexpr float kSkinFrame = 0.02f;

struct SkinListener {
    int calls = 0;
    void Heard() { ++calls; }
};

// Keeps the order of the list and any repeats, because the tests identify a group by its index:
// {3, 1, 2} puts look 3 in group 0.
CharacterLooks LooksFor(const std::vector<int>& skins) {
    CharacterLooks looks;
    for (const int skin : skins) looks.push_back({static_cast<SKIN>(skin), CharacterLook{"Look " + std::to_string(skin)}});
    return looks;
}

// Index of the shown group, and a check that it alone is active.
int ShownGroup(const SkinManager& skins) {
    // Stays -1 when currentSkinGroup points to none of the groups, which matches no expected
    // index.
    int shown = -1;
    for (std::size_t i = 0; i < skins.skinGroups.size(); ++i) {
        // A look never shown may not be built yet.
        const std::vector<rt::Ref<rt::GameObject>>& objects = skins.skinGroups[i].objects;
        // The first object stands for the whole group. The empty check must come first, as front()
        // on an empty vector is undefined.
        const bool active = !objects.empty() && objects.front()->activeSelf();
        // Compares addresses and not skins, so two groups with the same look can be told apart, as
        // the {0, 1, 1} case needs.
        if (&skins.skinGroups[i] == skins.currentSkinGroup) {
            EXPECT_TRUE(active) << "group " << i;
            shown = static_cast<int>(i);
        } else {
            EXPECT_FALSE(active) << "group " << i;
        }
    }
    return shown;
}

class SkinManagerTest : public ::testing::Test {
protected:
    // Sets the saved value without telling anyone. A player built afterwards picks it up, while
    // one that already exists needs the OnChangeSkin dispatch.
    void SaveSkin(SKIN skin) { GameManager::Instance()->Data.User.CurrentSkin = skin; }
    SkinManager& Build(const std::vector<int>& skins, bool isPlayer) {
        return *BuildCharacter(*runtime_, rig_, LooksFor(skins), isPlayer).getComponent<SkinManager>();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) runtime_->step(kSkinFrame);
    }

    StartSceneWorld world_{11, "skins_test"};
    rt::Runtime* runtime_ = &world_.runtime();
    const RigData& rig_ = world_.rig();
};

TEST_F(SkinManagerTest, PlayerFollowsTheSavedSkinAndCarriesItsMotion) {
    SaveSkin(SKIN::SANTA);
    SkinManager& skins = Build({0, 1, 2}, true);
    EXPECT_EQ(ShownGroup(skins), 2);
    Run(2);

    rt::Animator& running = *skins.currentSkinGroup->animator;
    // Three different non-zero values, so that a lost or swapped parameter shows up after the
    // change of look.
    running.setFloat("Speed", 0.7f);
    running.setFloat("RandomPose", 3.0f);
    running.setFloat("Dancing", 4.0f);
    SkinListener listener;
    // Subscribed after the build, so the count starts from the first change made by the test.
    skins.OnSkinChange.Subscribe(&listener, &SkinListener::Heard);

    // The shop changes the saved skin and tells everyone.
    SaveSkin(SKIN::JASON);
    EventGlobalManager::Instance()->OnChangeSkin.Dispatch();
    EXPECT_EQ(ShownGroup(skins), 1);
    EXPECT_EQ(listener.calls, 1);
    // Read through currentSkinGroup again, because the new look has its own animator and `running`
    // still refers to the old one.
    const rt::Animator& changed = *skins.currentSkinGroup->animator;
    EXPECT_FLOAT_EQ(changed.getFloat("Speed"), 0.7f);
    EXPECT_FLOAT_EQ(changed.getFloat("RandomPose"), 3.0f);
    EXPECT_FLOAT_EQ(changed.getFloat("Dancing"), 4.0f);

    // A fresh start resets them.
    skins.SetSkin(SKIN::DEFAULT, true);
    EXPECT_EQ(ShownGroup(skins), 0);
    EXPECT_EQ(listener.calls, 2);
    // The second argument of SetSkin makes the difference: the dispatch above carried the values
    // over, this call leaves them at zero.
    for (const char* name : {"Speed", "RandomPose", "Dancing"})
        EXPECT_FLOAT_EQ(skins.currentSkinGroup->animator->getFloat(name), 0.0f) << name;
}

TEST_F(SkinManagerTest, TheGroupShownForALook) {
    struct Case {
        const char* what;
        std::vector<int> groups;
        SKIN requested;
        int shown;
    };
    // The last column is an index into the groups, not a skin. In {3, 1, 2} the fallback shows
    // group 0, which carries look 3.
    const Case cases[] = {
        {"a carried look", {0, 1, 2}, SKIN::JASON, 1},
        {"a look no group carries falls back to the first", {3, 1, 2}, SKIN::FREDDY, 0},
        {"NONE falls back to the first", {3, 1, 2}, SKIN::NONE, 0},
        {"a later group with the same look wins", {0, 1, 1}, SKIN::JASON, 2},
    };
    SaveSkin(SKIN::DEFAULT);
    for (const Case& c : cases) {
        // Each case builds a new player with its own groups; the saved skin is DEFAULT throughout,
        // so only the SetSkin call below varies the request.
        SkinManager& skins = Build(c.groups, true);
        skins.SetSkin(c.requested);
        EXPECT_EQ(ShownGroup(skins), c.shown) << c.what;
    }
}

TEST_F(SkinManagerTest, OnlyTheNewestPlayerFollowsTheShop) {
    SaveSkin(SKIN::DEFAULT);
    SkinManager& first = Build({0, 1}, true);
    SkinManager& second = Build({0, 1}, true);
    // Two players were built but one subscription remains, so the second build took the place of
    // the first one's.
    EXPECT_EQ(EventGlobalManager::Instance()->OnChangeSkin.Count(), 1);

    SaveSkin(SKIN::JASON);
    EventGlobalManager::Instance()->OnChangeSkin.Dispatch();
    EXPECT_EQ(second.currentSkinGroup->skin, SKIN::JASON);
    // The older player keeps its look, although both were built the same way and the saved skin
    // has changed.
    EXPECT_EQ(first.currentSkinGroup->skin, SKIN::DEFAULT);
}

TEST_F(SkinManagerTest, BotsNeverWearThePlayersSavedSkin) {
    struct Case {
        SKIN saved;
        int looks;
        std::set<SKIN> expected;  // every look a bot may get
    };
    // The looks are 0 up to looks - 1. With six looks and SQUID_1 saved, five remain. FREDDY isn't
    // among the first two, so nothing is taken away and both can appear.
    const Case cases[] = {
        {SKIN::DEFAULT, 2, {SKIN::JASON}},
        {SKIN::SQUID_1, 6, {SKIN::DEFAULT, SKIN::JASON, SKIN::SANTA, SKIN::SQUID_2, SKIN::VEST}},
        {SKIN::FREDDY, 2, {SKIN::DEFAULT, SKIN::JASON}},
    };
    for (const Case& c : cases) {
        SaveSkin(c.saved);
        std::vector<int> groups(static_cast<std::size_t>(c.looks));
        for (int i = 0; i < c.looks; ++i) groups[static_cast<std::size_t>(i)] = i;
        std::set<SKIN> seen;
        // Forty draws make it very unlikely that one of at most five looks is missed, and fixed
        // seeds make the outcome the same in each run.
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            runtime_->random().reseed(seed);
            SkinManager& bot = Build(groups, false);
            seen.insert(bot.currentSkinGroup->skin);
            // groups[i] is i, so here the group's index and the value of its skin must agree.
            EXPECT_EQ(ShownGroup(bot), static_cast<int>(bot.currentSkinGroup->skin));
            // Removes the bot and steps once before the next build, so that forty bots don't pile
            // up in one world.
            runtime_->destroy(bot.gameObject());
            Run(1);
        }
        EXPECT_EQ(seen, c.expected) << "saved skin " << static_cast<int>(c.saved);
    }
}

TEST_F(SkinManagerTest, ABotWithOneLookIsRefused) {
    SaveSkin(SKIN::DEFAULT);
    // The only look is also the saved one, so leaving it out would give the bot nothing to wear.
    EXPECT_THROW(Build({0}, false), std::logic_error);
}

}  // namespace
