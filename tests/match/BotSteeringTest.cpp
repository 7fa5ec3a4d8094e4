// How bots steer between the rounds' orders: reaching a destination, giving up a run, standing on
// a reached tile, and turning away after pressing against another bot.
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>

#include "core/ConfigManager.hpp"
#include "match/MatchFixture.hpp"
#include "match/SkinManager.hpp"
#include "runtime/Animator.hpp"

namespace {

using match_test::ContentFolder;
using match_test::MatchWorld;

// A started match on a 3x3 arena without rounds (nothing but the test gives orders) and without
// victory; its bots have started.
struct QuietMatch {
    MatchWorld w;

    explicit QuietMatch(int bots, float botSpeed = 0.0f)
        : w(31, [=](ContentFolder& f) {
              f.AllLevels("SQUARE_3X3", bots);
              if (botSpeed > 0.0f) f.Patch("game.json", [=](nlohmann::json& j) { j["GameConfig"]["BotSpeed"] = botSpeed; });
          }) {
        w.Build(1);
        w.NoVictory();
        w.Start();
        w.gc().stopAllSequences();
        w.Step();
    }
    Bot& bot(size_t i) { return *w.bots().at(i); }
    // Stands the bot at `at` with its tile under it, facing +z.
    void Place(Bot& bot, const glm::vec3& at) {
        bot.transform().setPosition(at);
        bot.transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        bot.gameObject().getComponent<rt::RigidBody>()->setVelocity(glm::vec3(0.0f));
    }
    static float Speed(const Bot& bot) {
        const glm::vec3 v = bot.gameObject().getComponent<rt::RigidBody>()->velocity();
        return glm::length(glm::vec2(v.x, v.z));
    }
    static float SpeedParameter(const Bot& bot) {
        return bot.gameObject().getComponent<SkinManager>()->currentSkinGroup->animator->getFloat("Speed");
    }
};

const glm::vec3 kRightTile(3.2f, 0.0f, 0.0f);

TEST(BotSteering, ADestinationCloserThanSevenTenthsIsReached) {
    struct Case {
        float distance;
        bool reached;
    };
    for (const Case c : {Case{0.65f, true}, Case{0.75f, false}}) {
        SCOPED_TRACE(testing::Message() << "destination " << c.distance << " away");
        QuietMatch m(1);
        Bot& bot = m.bot(0);
        m.Place(bot, kRightTile);
        bot.SetDestination(kRightTile);
        m.w.RunFor(0.5);
        ASSERT_LT(QuietMatch::Speed(bot), 1e-3f);
        const glm::vec3 here = bot.transform().position();
        bot.SetDestination(here + glm::vec3(0.0f, 0.0f, c.distance));
        m.w.Step();
        const float speed = ConfigManager::Instance()->Game.BotSpeed;
        EXPECT_NEAR(QuietMatch::Speed(bot), c.reached ? 0.0f : speed, 1e-3f);
        if (c.reached) {
            EXPECT_LT(QuietMatch::SpeedParameter(bot), 1e-3f);
        } else {
            EXPECT_GT(QuietMatch::SpeedParameter(bot), 0.2f) << "it heads for 1";
        }
    }
}

TEST(BotSteering, ABotRunsAsFarInASecondAtEveryFrameRate) {
    // Straight ahead across the right-hand column of tiles, at the frame rates of players' screens.
    float covered[3] = {};
    const float frames[3] = {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << frames[i] << " s");
        QuietMatch m(1);
        m.w.SetFrame(frames[i]);
        Bot& bot = m.bot(0);
        const glm::vec3 start = kRightTile + glm::vec3(0.0f, 0.0f, -4.0f);
        m.Place(bot, start);
        bot.SetDestination(start);
        m.w.RunFor(0.3);
        bot.SetDestination(kRightTile + glm::vec3(0.0f, 0.0f, 4.0f));
        m.w.RunFor(0.2);  // up to speed
        const glm::vec3 from = bot.transform().position();
        m.w.RunFor(1.0);
        covered[i] = glm::distance(bot.transform().position(), from);
        EXPECT_GT(covered[i], 0.9f * ConfigManager::Instance()->Game.BotSpeed);
    }
    EXPECT_NEAR(covered[0], covered[1], 0.005f * covered[1]);
    EXPECT_NEAR(covered[2], covered[1], 0.005f * covered[1]);
}

TEST(BotSteering, ABotTurnsAsFarInASixthOfASecondAtEveryFrameRate) {
    // From facing +z toward a destination far to its right, so the heading barely moves with the bot.
    struct Case {
        float fps;
    };
    const Case cases[] = {{30.0f}, {60.0f}, {120.0f}, {144.0f}};
    float turned[4] = {};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << cases[i].fps << " fps");
        QuietMatch m(1);
        Bot& bot = m.bot(0);
        m.Place(bot, kRightTile);
        bot.SetDestination(kRightTile);
        m.w.RunFor(0.3);
        m.Place(bot, kRightTile);
        m.w.SetFrame(1.0f / cases[i].fps);
        bot.SetDestination(kRightTile + glm::vec3(40.0f, 0.0f, 0.0f));
        m.w.RunFor(1.0 / 6.0);
        const glm::vec3 forward = bot.transform().forward();
        turned[i] = glm::degrees(std::atan2(forward.x, forward.z));
        EXPECT_GT(turned[i], 60.0f);
        EXPECT_LT(turned[i], 85.0f) << "a bot eases into its heading";
    }
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(turned[i], turned[1], 1.0f) << cases[i].fps << " fps";
}

TEST(BotSteering, RunsAreGivenUpAfterFiveSecondsAndReachedTilesStoodOnForTen) {
    struct Case {
        const char* what;
        float botSpeed;
        glm::vec3 offset;      // of the destination from where the bot stands
        double keptUntil;      // seconds the destination stays as given
        double changedBy;      // by then it is another
        bool standsWhereItIs;  // the new destination is where the bot stands (else a random point)
    };
    const Case cases[] = {
        {"a run too slow to arrive is given up where the bot stands", 0.05f, {0.0f, 0.0f, 1.2f}, 4.9, 5.1, true},
        {"a reached destination is stood on for 10 s, then the bot wanders", 0.0f, {0.0f, 0.0f, 0.0f}, 9.9, 10.1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuietMatch m(1, c.botSpeed);
        Bot& bot = m.bot(0);
        m.Place(bot, kRightTile);
        m.w.RunFor(0.2);
        const glm::vec3 given = bot.transform().position() + c.offset;
        bot.SetDestination(given);
        const double at = m.w.now();
        m.w.RunFor(c.keptUntil);
        EXPECT_EQ(bot.Destination(), given);
        m.w.RunFor(c.changedBy - (m.w.now() - at));
        EXPECT_NE(bot.Destination(), given);
        EXPECT_EQ(glm::distance(bot.Destination(), bot.transform().position()) < 0.7f, c.standsWhereItIs);
    }
}

TEST(BotSteering, PressingAgainstAnotherBotForHalfASecondTurnsABotAway) {
    // Two bots held side by side (touching or not); the first runs for a destination it cannot
    // reach while held: wandering to a random point, or seeking a tile a round gave it.
    struct Case {
        const char* what;
        bool wandering;
        bool touching;
    };
    const Case cases[] = {
        {"wandering, touching", true, true},
        {"wandering, apart", true, false},
        {"seeking, touching", false, true},
        {"seeking, apart", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuietMatch m(2);
        Bot& a = m.bot(0);
        Bot& b = m.bot(1);
        const glm::vec3 aAt = kRightTile + glm::vec3(0.0f, 0.0f, -0.8f);
        const glm::vec3 bAt = c.touching ? aAt + glm::vec3(0.65f, 0.0f, 0.0f) : glm::vec3(-3.2f, 0.0f, 3.2f);
        auto hold = [&] {
            m.Place(a, aAt);
            m.Place(b, bAt);
        };
        hold();
        m.w.Step();
        Platform& safe = *m.w.map().platforms[6];  // the one tile that stays, should a round ask
        safe.willFall = false;
        if (c.wandering) {
            a.SetRandomDestination();
            m.w.Step();  // arrived at once: a random point is drawn
        } else {
            a.SetDestination(m.w.map().platforms[0]->transform().position());
        }
        const glm::vec3 first = a.Destination();
        ASSERT_GT(glm::distance(first, aAt), 0.7f);

        auto holdFor = [&](double seconds) {
            const double until = m.w.now() + seconds;
            while (m.w.now() + 1e-6 < until) {
                hold();
                m.w.Step();
            }
        };
        holdFor(0.4);
        EXPECT_EQ(a.Destination(), first) << "not yet half a second";
        holdFor(0.5);
        EXPECT_EQ(a.WandersRandomly(), c.wandering);
        if (!c.touching) {
            EXPECT_EQ(a.Destination(), first);
        } else if (c.wandering) {
            EXPECT_NE(a.Destination(), first) << "a new random point";
        } else {
            EXPECT_EQ(a.Destination(), safe.transform().position()) << "another tile that stays";
            EXPECT_FLOAT_EQ(a.IdleTime(), 10.0f);
        }
    }
}

}  // namespace
