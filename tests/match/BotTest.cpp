// The bots as the player meets them: shoves accepted at most twice a second, the kill window,
// getting up after landing, and falls that do or do not count as kills.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "match/AutoDestroy.hpp"
#include "match/BotHead.hpp"
#include "match/KillNotif.hpp"
#include "match/MatchFixture.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "runtime/render/HighlightEffect.hpp"

namespace {

using match_test::ContentFolder;
using match_test::MatchWorld;

// A started match on a 3x3 arena with one bot, which stands still on the tile right of the
// player's, near its back edge: lying down it reaches along the tile. Victory is switched off so
// the match outlives the bot.
struct OneBotMatch {
    MatchWorld w;
    Bot* bot = nullptr;

    explicit OneBotMatch(float frame = match_test::kFrame) : w(21, [](ContentFolder& f) { f.AllLevels("SQUARE_3X3", 1); }) {
        w.SetFrame(frame);
        w.Build(1);
        w.NoVictory();
        w.Start();
        w.Step();  // the bot starts
        bot = w.bots().front();
        const glm::vec3 standAt(3.2f, 0.0f, -1.0f);
        bot->transform().setPosition(standAt);
        bot->SetDestination(standAt);
        w.RunFor(0.2);
    }

    // A shove run on the player, as its contacts run it. This one comes from above its head and
    // a little behind, so the bot folds up forward on its tile and its head lies on it within
    // about a second.
    void Shove() {
        const glm::vec3 at = bot->transform().position();
        const float above = w.data().rig.standingHeight + 0.7f;
        w.player().startSequence(bot->Hit(8.0f, at + glm::vec3(0.0f, above, -0.5f), 0.0f, at));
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
    m.w.RunFor(0.2);
    EXPECT_TRUE(m.bot->IsOnPlatform()) << "it stands on its tile again";
}

TEST(Bot, ABotWhoseHeadNeverTouchesATileStaysARagdollUntilItsFallCounts) {
    // Shoved in the air beside the arena: it falls through the void, never touching a tile.
    OneBotMatch m;
    m.bot->transform().setPosition({20.0f, 0.0f, 20.0f});
    m.w.RunFor(0.2);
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
    EXPECT_GT(m.bot->HitTime(), 0.0f) << "it fell within the window";
}

// The frame rates players' screens run at.
constexpr float kScreenFrames[] = {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f};

TEST(Bot, ABotWhoseTileDropsWhileItLiesFallsWithItAndNeverStandsUp) {
    // Its head lands on its tile, which drops before the 1.5 s are over: the ragdoll goes down
    // with the tile and leaves the match as a kill, without standing up in the void.
    for (const float frame : kScreenFrames) {
        SCOPED_TRACE(testing::Message() << "frame " << frame << " s");
        OneBotMatch m(frame);
        Platform* tile = m.w.TileUnder(m.bot->transform().position());
        ASSERT_NE(tile, nullptr);
        m.Shove();
        ASSERT_TRUE(m.w.RunUntil([&] { return m.bot->Head()->isOnPlatform; }, 2.0)) << "the head never landed";
        m.w.RunFor(0.5);
        tile->Fall();
        bool alwaysRagdoll = true;
        ASSERT_TRUE(m.w.RunUntil(
            [&] {
                alwaysRagdoll = alwaysRagdoll && m.bot->IsRagDoll();
                return !m.InPlay();
            },
            10.0))
            << "the bot never left the match";
        EXPECT_TRUE(alwaysRagdoll);
        EXPECT_EQ(m.w.CountTraceEvents("bot_stand_up"), 0);
        EXPECT_EQ(m.Kills(), 1);
    }
}

TEST(Bot, ABotBeyondTheFallZoneLeavesTheMatchOnceItSinksPastIt) {
    // Off the side of the void's zones (they are 400 units wide): neither "Ground" nor "Fall" is
    // ever met, yet the bot is out as soon as it sinks below the fall zone, before physics stops
    // simulating anything of it; a shoved one is a kill.
    struct Case {
        const char* what;
        bool shoved;
        int kills;
    };
    for (const float frame : kScreenFrames)
        for (const Case c : {Case{"shoved", true, 1}, Case{"walked off", false, 0}}) {
            SCOPED_TRACE(testing::Message() << c.what << ", frame " << frame << " s");
            OneBotMatch m(frame);
            m.bot->transform().setPosition({260.0f, 0.0f, 0.0f});
            if (c.shoved) m.Shove();
            const float fallBottom = m.w.map().fallBottom;
            float lowestInPlay = 0.0f;
            ASSERT_TRUE(m.w.RunUntil(
                [&] {
                    if (!m.InPlay()) return true;
                    lowestInPlay = std::min(lowestInPlay, m.bot->Head()->transform().position().y);
                    return false;
                },
                10.0))
                << "the bot stayed in the match";
            EXPECT_GT(lowestInPlay, m.w.runtime().physics().killHeight());
            EXPECT_LT(m.bot->Head()->transform().position().y, fallBottom);
            EXPECT_EQ(m.bot->IsRagDoll(), c.shoved);
            EXPECT_EQ(m.Kills(), c.kills);
            EXPECT_EQ(m.w.CountTraceEvents("bot_fall"), 1);
        }
}

TEST(Bot, ABotThatDropsWithoutAShoveIsNoKill) {
    OneBotMatch m;
    m.w.DropIntoVoid(m.bot->gameObject());
    ASSERT_TRUE(m.w.RunUntil([&] { return !m.InPlay(); }, 5.0)) << "the bot never reached the fall zone";
    EXPECT_EQ(m.Kills(), 0);
    EXPECT_EQ(m.w.CountTraceEvents("bot_fall"), 1);
}

TEST(Bot, AFallCountsAsAKillWithinFourSecondsOfAShove) {
    // The bot's head meets the fall zone (its Fall) `fallAfter` seconds after the shove; by
    // then it lies as a ragdoll or it has got up (about 2.3 s after this shove).
    struct Case {
        const char* what;
        double fallAfter;
        bool ragdoll;
        bool kill;
    };
    const Case cases[] = {
        {"still lying", 1.0, true, true},
        {"got up, inside the window", 3.9, false, true},
        {"got up, after the window", 4.1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneBotMatch m;
        m.Shove();
        m.w.RunFor(c.fallAfter);
        ASSERT_EQ(m.bot->IsRagDoll(), c.ragdoll);
        m.bot->Fall();
        EXPECT_FALSE(m.InPlay());
        EXPECT_EQ(m.Kills(), c.kill ? 1 : 0);
        if (c.kill) {
            m.w.RunFor(0.2);
            EXPECT_GT(KillNotif::Instance()->Alpha(), 0.0f) << "the kill notice flies in";
        }
        m.bot->Fall();  // a second report of the same fall changes nothing
        EXPECT_EQ(m.Kills(), c.kill ? 1 : 0);
        EXPECT_EQ(m.w.CountTraceEvents("bot_fall"), 1);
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

    // Over 4 s after the shove, yet inside the window: the head meeting the fall zone now is a kill.
    ASSERT_GT(m.bot->HitTime(), 0.0f);
    m.bot->Fall();
    EXPECT_EQ(m.Kills(), 1);
}

}  // namespace
