// The player: steering with the joystick, shoving bots, and growing with each kill.
#include <gtest/gtest.h>

#include <vector>

#include "core/ConfigManager.hpp"
#include "match/KillNotif.hpp"
#include "match/MatchFixture.hpp"
#include "runtime/render/FollowCamera.hpp"

namespace {

using match_test::ContentFolder;
using match_test::MatchWorld;

glm::vec3 VelocityOf(Player& player) { return player.gameObject().getComponent<rt::RigidBody>()->velocity(); }

float Horizontal(const glm::vec3& v) { return glm::length(glm::vec2(v.x, v.z)); }

float PlayerSpeedSetting() { return ConfigManager::Instance()->Game.PlayerSpeed; }

// A match on a 3x3 arena with one bot, started, the bot standing still at `botAt`.
struct StillBotMatch {
    MatchWorld w;
    Bot* bot = nullptr;

    explicit StillBotMatch(const glm::vec3& botAt)
        : w(9, [](ContentFolder& f) { f.AllLevels("SQUARE_3X3", 1); }) {
        w.Build(1);
        w.NoVictory();
        w.Start();
        w.Step();  // the bot starts
        bot = w.bots().front();
        bot->transform().setPosition(botAt);
        bot->SetDestination(botAt);  // it stands there for the rest of the round
        w.RunFor(0.2);
    }
};

TEST(Player, TheJoystickSteersOnlyOnATileAndReleasingItStopsAtOnce) {
    MatchWorld w(1);
    w.Build(1);
    w.Start();
    w.RunFor(0.2);
    ASSERT_TRUE(w.player().IsOnPlatform());
    const float speed = PlayerSpeedSetting();

    struct Case {
        const char* what;
        glm::vec2 axes;
    };
    const Case cases[] = {{"full right", {1.0f, 0.0f}}, {"half back", {0.0f, -0.5f}}, {"diagonal", {0.6f, 0.6f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.runtime().input().setAxes(c.axes.x, c.axes.y);
        w.RunFor(0.2);
        const glm::vec3 v = VelocityOf(w.player());
        // The steering velocity is set before each step; friction takes a little of it within the step.
        EXPECT_NEAR(Horizontal(v), glm::length(c.axes) * speed, 0.02f * speed);
        EXPECT_GT(glm::dot(glm::vec2(v.x, v.z), c.axes), 0.0f);

        w.runtime().input().setAxes(0.0f, 0.0f);
        w.Step();
        EXPECT_LT(Horizontal(VelocityOf(w.player())), 1e-3f) << "stops in the first step after the release";
        w.PutPlayerOn(*w.TileUnder(glm::vec3(0.0f)));
        w.RunFor(0.1);
    }

    // Off the arena the joystick does nothing: gravity alone moves the player.
    w.player().transform().setPosition({20.0f, 0.0f, 20.0f});
    w.Step();
    w.runtime().input().setAxes(1.0f, 0.0f);
    w.RunFor(0.2);
    EXPECT_FALSE(w.player().IsOnPlatform());
    EXPECT_LT(Horizontal(VelocityOf(w.player())), 1e-3f);
    EXPECT_LT(VelocityOf(w.player()).y, -1.0f);
}

std::vector<double> HitStrengths(MatchWorld& w) {
    std::vector<double> strengths;
    for (const auto& e : w.TraceEvents())
        if (e["event"] == "bot_hit") strengths.push_back(e["strength"].get<double>());
    return strengths;
}

TEST(Player, RunningIntoABotShovesItWithAStrengthThatGrowsWithSpeed) {
    struct Case {
        float speed;
        double strength;  // speed x 2.5 + 2
    };
    for (const Case c : {Case{4.0f, 12.0}, Case{2.0f, 7.0}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        StillBotMatch m({0.0f, 0.0f, -1.3f});
        // The player starts at the origin; the bot stands just ahead along -z.
        m.w.runtime().input().setAxes(0.0f, -c.speed / PlayerSpeedSetting());
        ASSERT_TRUE(m.w.RunUntil([&] { return m.bot->IsRagDoll(); }, 1.0)) << "the player never reached the bot";
        const std::vector<double> strengths = HitStrengths(m.w);
        ASSERT_EQ(strengths.size(), 1u);
        EXPECT_NEAR(strengths.front(), c.strength, 1e-4);
        EXPECT_GT(m.bot->HitTime(), 3.9f);
    }
}

TEST(Player, StandingStillAgainstABotShovesNothing) {
    StillBotMatch m({0.0f, 0.0f, -0.72f});  // the two root capsules touch
    m.w.RunFor(1.0);
    EXPECT_TRUE(HitStrengths(m.w).empty());
    EXPECT_FALSE(m.bot->IsRagDoll());
    EXPECT_LE(m.bot->HitTime(), 0.0f);

    // The same contact with the joystick pushed toward the bot shoves it at once.
    m.w.runtime().input().setAxes(0.0f, -0.2f);
    m.w.RunFor(0.1);
    EXPECT_EQ(HitStrengths(m.w).size(), 1u);
    EXPECT_TRUE(m.bot->IsRagDoll());
}

void PatchGrowth(ContentFolder& f, bool grows) {
    f.Patch("game.json", [grows](nlohmann::json& j) {
        j["GameConfig"]["SizeMultiplier"] = grows;
        j["GameConfig"]["SizeMultiplierRate"] = 1.2;
        j["GameConfig"]["MaxSize"] = 2.0;
    });
}

TEST(Player, EveryKillGrowsThePlayerUpToTheLargestSize) {
    struct Kill {
        float multiplier;
        bool faster;  // the kill speeds the player up by 5 %
    };
    struct Case {
        bool grows;
        std::vector<Kill> kills;
        float cameraFactor;  // camera distance over its designer distance after the last kill
    };
    const Case cases[] = {
        {true, {{1.2f, true}, {1.44f, true}, {1.728f, true}, {2.0f, true}, {2.0f, false}}, 1.5f},
        {false, {{1.0f, false}, {1.0f, false}, {1.0f, false}}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grows ? "growth on" : "growth off");
        MatchWorld w(1, [&](ContentFolder& f) { PatchGrowth(f, c.grows); });
        w.Build(1);
        w.Start();
        w.Step();
        Player& player = w.player();
        const glm::vec3 initScale = player.transform().localScale();
        float speed = player.Speed();
        for (size_t i = 0; i < c.kills.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "kill " << i + 1);
            player.IncreaseSize();
            EXPECT_EQ(player.KillCount(), static_cast<int>(i) + 1);
            EXPECT_NEAR(player.CurrentMultiplier(), c.kills[i].multiplier, 1e-5f);
            const float expectedSpeed = c.kills[i].faster ? speed * 1.05f : speed;
            EXPECT_NEAR(player.Speed(), expectedSpeed, 1e-5f);
            speed = player.Speed();
            // The notice flies in, and the body reaches its new size within 0.3 s.
            w.RunFor(0.3);
            EXPECT_GT(KillNotif::Instance()->Alpha(), 0.0f);
            EXPECT_NEAR(player.transform().localScale().y, initScale.y * c.kills[i].multiplier, 1e-4f);
        }
        const GameController& gc = w.gc();
        EXPECT_NEAR(gc.vCamFT->cameraDistance / gc.vCamInitDistance, c.cameraFactor, 1e-5f);
        EXPECT_NEAR(gc.closeVCamFT->cameraDistance / gc.closeVCamInitDistance, c.cameraFactor, 1e-5f);
    }
}

}  // namespace
