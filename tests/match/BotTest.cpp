// The bots as the player meets them: shoves accepted at most twice a second, the kill window,
// getting up after landing, and falls that do or do not count as kills.
#include <gtest/gtest.h>

#include <optional>

#include "match/AutoDestroy.hpp"
#include "match/BotHead.hpp"
#include "match/KillNotif.hpp"
#include "match/MatchFixture.hpp"
#include "runtime/render/HighlightEffect.hpp"

namespace {

using match_test::ContentFolder;
using match_test::MatchWorld;

// A started match on a 3x3 arena with one bot, which stands still at `botAt` until told
// otherwise. Victory is switched off so the match outlives the bot.
struct OneBotMatch {
    MatchWorld w;
    Bot* bot = nullptr;

    explicit OneBotMatch(const glm::vec3& botAt = {3.2f, 0.0f, 0.0f})
        : w(21, [](ContentFolder& f) { f.AllLevels("SQUARE_3X3", 1); }) {
        w.Build(1);
        w.NoVictory();
        w.Start();
        w.Step();  // the bot starts
        bot = w.bots().front();
        bot->transform().setPosition(botAt);
        bot->SetDestination(botAt);
        w.RunFor(0.2);
    }

    // A shove as the player gives it, from beside the bot: light enough to leave it on its tile.
    void Shove(float strength = 3.0f) {
        const glm::vec3 at = bot->transform().position();
        w.player().startSequence(bot->Hit(strength, at + glm::vec3(-1.0f, 0.0f, 0.0f), 0.1f, at));
    }
    int Flashes() const { return bot->highlightEffect->flashes(); }
    bool InPlay() { return !w.bots().empty(); }
    int Kills() { return w.player().KillCount(); }
};

TEST(Bot, AShoveIsAcceptedAgainHalfASecondAfterTheLastOne) {
    struct Case {
        double secondShoveAfter;
        bool accepted;
    };
    for (const Case c : {Case{0.3, false}, Case{0.6, true}}) {
        SCOPED_TRACE(testing::Message() << "second shove after " << c.secondShoveAfter << " s");
        OneBotMatch m;
        m.Shove();
        EXPECT_TRUE(m.bot->IsRagDoll());
        EXPECT_FLOAT_EQ(m.bot->HitTime(), 4.0f);
        EXPECT_EQ(m.Flashes(), 1);

        m.w.RunFor(c.secondShoveAfter);
        const float windowBefore = m.bot->HitTime();
        EXPECT_NEAR(windowBefore, 4.0 - c.secondShoveAfter, 1e-3);
        const int hitFxBefore = static_cast<int>(m.w.runtime().findObjectsOfType<AutoDestroy>().size());
        m.Shove();
        EXPECT_EQ(m.Flashes(), c.accepted ? 2 : 1);
        EXPECT_FLOAT_EQ(m.bot->HitTime(), c.accepted ? 4.0f : windowBefore);
        EXPECT_EQ(static_cast<int>(m.w.runtime().findObjectsOfType<AutoDestroy>().size()) - hitFxBefore,
                  c.accepted ? 1 : 0)
            << "a hit effect at the contact point";
    }
}

TEST(Bot, AShovedBotGetsUpOnlyAfterItsHeadHasLainOnATile) {
    OneBotMatch m;
    m.Shove();
    std::optional<double> landedAt;
    ASSERT_TRUE(m.w.RunUntil(
        [&] {
            if (!landedAt && m.bot->Head()->isOnPlatform) landedAt = m.w.now();
            return !m.bot->IsRagDoll();
        },
        5.0))
        << "the bot never got up";
    ASSERT_TRUE(landedAt);
    // 1.5 s lying after the head lands, then a 0.3 s stand-up.
    EXPECT_NEAR(m.w.now() - *landedAt, 1.8, 2 * match_test::kFrame + 1e-4);
}

TEST(Bot, ABotWhoseHeadNeverTouchesATileStaysARagdollUntilItsFallCounts) {
    // Shoved while in the air beside the arena: it falls through the void, never touching a tile.
    OneBotMatch m;
    m.bot->transform().setPosition({20.0f, 0.0f, 20.0f});
    m.w.Step();
    m.Shove();
    bool alwaysRagdoll = true;
    bool headTouched = false;
    ASSERT_TRUE(m.w.RunUntil(
        [&] {
            alwaysRagdoll = alwaysRagdoll && m.bot->IsRagDoll();
            headTouched = headTouched || m.bot->Head()->isOnPlatform;
            return !m.InPlay();
        },
        10.0))
        << "the bot never reached the fall zone";
    EXPECT_TRUE(alwaysRagdoll);
    EXPECT_FALSE(headTouched);
    EXPECT_EQ(m.Kills(), 1);
}

TEST(Bot, AFallCountsAsAKillWithinFourSecondsOfAShove) {
    // The bot is dropped into the void `dropAfter` seconds after the shove (none: never shoved);
    // its head meets the fall zone about 1.2 s later.
    struct Case {
        const char* what;
        std::optional<double> dropAfter;
        bool kill;
    };
    const Case cases[] = {
        {"never shoved", std::nullopt, false},
        {"dropped while still a ragdoll", 0.2, true},
        {"got up, then dropped inside the window", 2.2, true},
        {"got up, then dropped after the window", 3.6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneBotMatch m;
        if (c.dropAfter) {
            m.Shove();
            m.w.RunFor(*c.dropAfter);
            if (*c.dropAfter > 2.0) {
                ASSERT_FALSE(m.bot->IsRagDoll()) << "the bot has got up";
            }
        }
        MatchWorld::DropIntoVoid(m.bot->gameObject());
        ASSERT_TRUE(m.w.RunUntil([&] { return !m.InPlay(); }, 5.0)) << "the bot never reached the fall zone";
        EXPECT_EQ(m.Kills(), c.kill ? 1 : 0);
        EXPECT_EQ(m.w.CountTraceEvents("bot_fall"), 1);
        if (c.kill) {
            m.w.RunFor(0.2);
            EXPECT_GT(KillNotif::Instance()->Alpha(), 0.0f) << "the kill notice flies in";
        }
    }
}

TEST(Bot, TheKillWindowWaitsWhileTheBotStandsFrozenDuringADrop) {
    OneBotMatch m;
    m.Shove();
    ASSERT_TRUE(m.w.RunUntil([&] { return !m.bot->IsRagDoll(); }, 5.0));
    m.w.RunFor(0.2);
    ASSERT_TRUE(m.bot->IsOnPlatform());
    const float window = m.bot->HitTime();
    ASSERT_GT(window, 0.5f);

    // The tiles drop: an upright bot on a tile is frozen, its window with it.
    m.w.gc().isPlatformFalling = true;
    m.w.RunFor(3.0);
    EXPECT_FLOAT_EQ(m.bot->HitTime(), window);
    m.w.gc().isPlatformFalling = false;
    m.w.RunFor(0.5);
    EXPECT_NEAR(m.bot->HitTime(), window - 0.5f, 1e-3f);

    // Over 4 s after the shove, yet inside the window: the fall is a kill.
    MatchWorld::DropIntoVoid(m.bot->gameObject());
    ASSERT_TRUE(m.w.RunUntil([&] { return !m.InPlay(); }, 5.0));
    EXPECT_EQ(m.Kills(), 1);
}

}  // namespace
