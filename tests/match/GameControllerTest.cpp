// The match controller: building a level, starting it, placing the bots, and ending the match
// exactly once.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/ConfigManager.hpp"
#include "match/CountDownTimer.hpp"
#include "match/MatchFixture.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "runtime/render/FollowCamera.hpp"
#include "screens/MatchResult.hpp"

namespace {

using match_test::ContentFolder;
using match_test::MatchWorld;

// Distance from point p to the segment a-b.
float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    // Projects p onto the line and clamps to the ends, so a point beyond an end is measured to
    // that end. With a = (0,0,0), b = (0,2,0) and p = (3,5,0), t is 10 / 4 = 2.5, clamped to 1,
    // and the distance runs to (0,2,0), about 4.24. The points a and b must differ, or the
    // division is by zero.
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + t * ab);
}

// --- match end ---

enum class Happening { LastBotFalls, LastBotFallsWhilePlayerInAir, PlayerFalls, VictoryDance };

// Shoves the bot (so its fall is a kill) and drops it into the void; returns when it is out.
void LastBotFalls(MatchWorld& w) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(w.bots().size(), 1u);
    Bot* bot = w.bots().front();
    const glm::vec3 at = bot->transform().position();
    // The hit has to come before the drop, since a fall without it would not be the player's kill.
    // The step after it lets time pass between the two.
    w.player().startSequence(bot->Hit(3.0f, w.player().transform().position(), 0.1f, at));
    w.Step();
    w.DropIntoVoid(bot->gameObject());
    ASSERT_TRUE(w.RunUntil([&] { return w.bots().empty(); }, 5.0)) << "the bot never reached the fall zone";
}

// Each case gets a fresh world with one bot, applies its happenings in order and then checks that
// the result of the first one still stands.
TEST(GameController, TheMatchEndsOnceWithTheFirstResult) {
    struct Case {
        const char* what;
        std::vector<Happening> order;
        bool victory;
    };
    // Where two happenings follow each other, the first alone decides the expected result. The
    // last case is a defeat although the bot falls first, because a victory needs the player on a
    // tile at that moment.
    const Case cases[] = {
        {"the last bot falls while the player stands on a tile", {Happening::LastBotFalls}, true},
        {"the player falls into the void", {Happening::PlayerFalls}, false},
        {"victory first, then the player falls", {Happening::LastBotFalls, Happening::PlayerFalls}, true},
        {"defeat first, then the last bot falls", {Happening::PlayerFalls, Happening::LastBotFalls}, false},
        {"defeat first, then a victory dance", {Happening::PlayerFalls, Happening::VictoryDance}, false},
        {"the last bot falls while the player drops off the tiles", {Happening::LastBotFallsWhilePlayerInAir}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every level gets the same small map and one bot, which LastBotFalls insists on.
        MatchWorld w(5, [](ContentFolder& f) { f.AllLevels("SQUARE_3X3", 1); });
        w.Build(1);
        w.Start();
        // The player needs time to be standing on a tile, or the fall of the last bot would not
        // count as a victory.
        w.RunFor(0.5);
        ASSERT_TRUE(w.player().IsOnPlatform());

        for (const Happening h : c.order) {
            // Read before the happening, so it tells whether an earlier one has ended the match.
            // It must be true after a defeat as well, despite its name: the defeat-first case
            // relies on it to skip the victory checks when the bot falls.
            const bool ended = w.gc().IsLevelPassed();
            switch (h) {
                case Happening::LastBotFalls: {
                    LastBotFalls(w);
                    // Taken in the step in which the list of bots is found empty; the one-second
                    // delay of the screen is measured from here.
                    const double removedAt = w.now();
                    if (ended) break;
                    // The victory dance starts at once; the victory screen opens a second later.
                    EXPECT_TRUE(w.player().IsDancing());
                    EXPECT_TRUE(w.gc().IsLevelPassed());
                    EXPECT_FALSE(LastMatchResult());
                    // The limit is twice the expected delay, so a screen that is somewhat late
                    // fails on its time below and not as a missing result.
                    ASSERT_TRUE(w.RunUntil([] { return LastMatchResult().has_value(); }, 2.0));
                    EXPECT_NEAR(LastMatchResult()->shownAt - removedAt, 1.0, match_test::kFrame + 1e-4);
                    break;
                }
                case Happening::LastBotFallsWhilePlayerInAir: {
                    w.DropIntoVoid(w.player().gameObject());
                    // Catches the short time in which the player has left the tile but has not yet
                    // reached the Ground zone.
                    ASSERT_TRUE(w.RunUntil([&] { return !w.player().IsOnPlatform(); }, 0.5));
                    Bot* bot = w.bots().front();
                    w.player().startSequence(bot->Hit(3.0f, w.player().transform().position(), 0.1f, bot->transform().position()));
                    // Called directly so that no time passes. Dropping the bot as LastBotFalls
                    // does would take steps, in which the player could land first and lose before
                    // the bot is out.
                    bot->Fall();
                    ASSERT_TRUE(w.bots().empty());
                    // Nobody dances: the kill-all signal found the player off the tiles; it lands in the void.
                    EXPECT_FALSE(w.player().IsDancing());
                    EXPECT_FALSE(w.gc().IsLevelPassed());
                    break;
                }
                case Happening::PlayerFalls: {
                    w.DropIntoVoid(w.player().gameObject());
                    // With the match already over there is no new result to wait for. The check
                    // only proves that the player really fell, without which the unchanged result
                    // would mean nothing.
                    if (ended) {
                        w.RunFor(1.0);
                        EXPECT_LT(w.player().transform().position().y, match_test::kGroundZoneTop)
                            << "the player has fallen into the Ground zone";
                        break;
                    }
                    // The defeat screen opens in the step in which the player enters the Ground zone.
                    double enteredAt = -1.0;
                    // The time of entry is noted before the result is looked at, so both in the
                    // same step give a difference of zero. If the result came while the player was
                    // still above the zone, enteredAt would stay at -1 and fail the check below.
                    ASSERT_TRUE(w.RunUntil(
                        [&] {
                            if (enteredAt < 0.0 && w.player().transform().position().y < match_test::kGroundZoneTop)
                                enteredAt = w.now();
                            return LastMatchResult().has_value();
                        },
                        1.0));
                    EXPECT_GE(enteredAt, 0.0);
                    EXPECT_LE(LastMatchResult()->shownAt - enteredAt, match_test::kFrame + 1e-4);
                    break;
                }
                case Happening::VictoryDance:
                    // Sets off the dance without any bot falling, to show that dancing after a
                    // defeat does not turn it into a victory.
                    w.player().VictoryDancing(true);
                    break;
            }
        }
        // Longer than the one-second delay of the victory screen, so a second result would have
        // replaced the first by now. The case with the player in the air also needs this time to
        // land and lose.
        w.RunFor(2.0);
        ASSERT_TRUE(LastMatchResult());
        EXPECT_EQ(LastMatchResult()->victory, c.victory);
        if (c.victory) {
            EXPECT_EQ(LastMatchResult()->killCount, 1);
            EXPECT_EQ(w.player().KillCount(), 1);
        }
        EXPECT_EQ(w.CountTraceEvents("match_end"), 1);
        // The rounds stop with the end of the match.
        const int rounds = w.gc().RoundCount();
        // Gives a chain of rounds that is still running time to set up another one and raise the
        // count.
        w.RunFor(9.0);
        EXPECT_EQ(w.gc().RoundCount(), rounds);
    }
}

TEST(GameController, TheMatchWorldMakesTheSolverPassesTheDesignerSet) {
    // Two different values, so a fixed number in the code could not pass for both.
    for (const int passes : {3, 12}) {
        MatchWorld w(1, [&](ContentFolder& f) {
            f.Patch("match.json", [&](nlohmann::json& j) { j["physics"]["solverIterations"] = passes; });
        });
        EXPECT_EQ(w.runtime().physics().solverIterations(), passes);
    }
}

TEST(GameController, WithoutBotsTheLevelCanOnlyBeLost) {
    MatchWorld w(2);
    // The level records admit no empty level; this one is emptied after loading.
    ConfigManager::Instance()->Levels[0].BotAmount = 0;
    w.Build(1);
    ASSERT_TRUE(w.bots().empty());
    w.Start();
    bool danced = false;
    const bool ended = w.RunUntil(
        [&] {
            danced = danced || w.player().IsDancing();
            return LastMatchResult().has_value();
        },
        300.0);
    ASSERT_TRUE(ended) << "the idle player never fell";
    EXPECT_FALSE(LastMatchResult()->victory);
    EXPECT_FALSE(danced);
    EXPECT_GE(w.gc().RoundCount(), 1);
}

// --- build ---

TEST(GameController, BotsArePlacedClearOfThePlayerAndOfEachOther) {
    struct Case {
        int level;
        int bots;
    };
    const Case cases[] = {{14, 8}, {20, 12}, {24, 15}};
    for (const Case& c : cases) {
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << ", seed " << seed);
            MatchWorld w(seed);
            w.gc().Init(c.level);
            const RigRoot& capsule = w.data().rig.root;
            // Distance from the capsule's centre to the centre of either round end. A height of 2
            // and a radius of 0.5 give 0.5, so the axis runs from 0.5 below the centre to 0.5
            // above it.
            const float half = capsule.height * 0.5f - capsule.radius;
            auto axis = [&](const glm::vec3& feet, bool top) {
                return feet + capsule.center + glm::vec3(0.0f, top ? half : -half, 0.0f);
            };
            const glm::vec3 player = w.player().transform().position();
            ASSERT_EQ(static_cast<int>(w.bots().size()), c.bots);
            for (size_t i = 0; i < w.bots().size(); ++i) {
                // The bot's feet are measured to the axis inside the other capsule, so that
                // capsule's radius is added to the gap wanted. A radius of 0.5 would ask for 2.5
                // from the player and 1.0 from a bot, less a millimetre for rounding.
                const glm::vec3 p = w.bots()[i]->transform().position();
                // The placement's spheres (2 around the player, 0.5 around other bots) touch no collider.
                EXPECT_GE(DistanceToSegment(p, axis(player, false), axis(player, true)), 2.0f + capsule.radius - 1e-3f)
                    << "bot " << i;
                ASSERT_NE(w.TileUnder(p), nullptr) << "bot " << i << " stands on a tile";
                // Going only up to i measures each pair once and keeps a bot from being compared
                // with itself.
                for (size_t j = 0; j < i; ++j) {
                    const glm::vec3 q = w.bots()[j]->transform().position();
                    EXPECT_GE(DistanceToSegment(p, axis(q, false), axis(q, true)), 0.5f + capsule.radius - 1e-3f)
                        << "bots " << j << " and " << i;
                }
                EXPECT_FALSE(w.bots()[i]->gameObject().activeSelf()) << "bots wait hidden until play";
            }
        }
    }
}

TEST(GameController, RandomStandingPointsLieOnATileNotJustInItsBox) {
    // Hexagons are pointy-top (corners on +-z, flat sides facing +-x): a point (dx, dz) from the
    // centre is inside when |dx| <= apothem and |dz| + |dx| / sqrt(3) <= radius. Points are
    // checked against the tile by the physics, exact to about a centimetre.
    struct Case {
        const char* map;
        bool hexagon;
        float size;  // box side, or hexagon radius
    };
    const Case cases[] = {{"SQUARE_3X3", false, 3.0f}, {"HEXAGON_3X3", true, 1.85f}, {"HEXAGON_4X4", true, 1.85f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        MatchWorld w(9, [&](ContentFolder& f) { f.AllLevels(c.map, 1); });
        w.Build(1);
        const std::vector<Platform*>& tiles = w.map().platforms;
        std::vector<int> drawnOn(tiles.size(), 0);
        int offTile = 0;
        bool nearHexCorner = false;
        for (int i = 0; i < 3000; ++i) {
            const glm::vec3 p = w.gc().GetRandomPos();
            EXPECT_FLOAT_EQ(p.y, w.player().transform().position().y);
            bool on = false;
            for (size_t t = 0; t < tiles.size(); ++t) {
                // The absolute values fold all four quarters of the tile into one, so a single
                // corner is enough to test. Height plays no part.
                const glm::vec3 d = glm::abs(p - tiles[t]->transform().position());
                const float e = 0.02f;
                // 0.8660254 is half the root of 3 and turns the radius into the apothem, here
                // about 1.60. A point 1.5 off in both x and z is inside the hexagon's box, but 1.5
                // + 1.5 / 1.732 = 2.37 exceeds 1.87, so it counts as off the tile.
                const bool inside = c.hexagon ? d.x <= c.size * 0.8660254f + e && d.z + d.x / 1.7320508f <= c.size + e
                                              : d.x <= c.size / 2.0f + e && d.z <= c.size / 2.0f + e;
                if (!inside) continue;
                // The search goes on after a hit, so a point within the slack of two neighbours
                // counts for both.
                on = true;
                ++drawnOn[t];
                // For a radius of 1.85 this is beyond 1.665 along z, farther out than the apothem.
                // Points drawn only from the circle inside the hexagon would not get there.
                nearHexCorner = nearHexCorner || (c.hexagon && d.z > c.size * 0.9f);
            }
            offTile += on ? 0 : 1;
        }
        EXPECT_EQ(offTile, 0);
        // Each tile must get more than half of an even share. With nine tiles that is 3000 / 9 =
        // 333, halved to 166, so at least 167 points.
        for (size_t t = 0; t < tiles.size(); ++t) EXPECT_GT(drawnOn[t], 3000 / static_cast<int>(tiles.size()) / 2) << "tile " << t;
        EXPECT_EQ(nearHexCorner, c.hexagon) << "a hexagon's corners are used too";
    }
}

TEST(GameController, LevelNumbersWrapAroundTheRecords) {
    // Twenty records, so level 23 plays the third.
    MatchWorld w(1, [](ContentFolder& f) {
        f.Patch("levels.json", [](nlohmann::json& j) {
            nlohmann::json& levels = j["levels"];
            levels.erase(levels.begin() + 20, levels.end());
        });
    });
    const std::vector<LevelConfig>& levels = ConfigManager::Instance()->Levels;
    ASSERT_EQ(levels.size(), 20u);
    struct Case {
        int level;
        int record;
    };
    // The record is (level - 1) modulo 20: level 20 takes the last one, 21 the first again, and 23
    // gives 22 % 20 = 2.
    const Case cases[] = {{1, 0}, {20, 19}, {21, 0}, {23, 2}};
    for (const Case& c : cases) {
        w.Build(c.level);
        // Works only while level_build is the last event a build writes, which the next line makes
        // sure of.
        const nlohmann::json built = w.TraceEvents().back();
        ASSERT_EQ(built["event"], "level_build");
        EXPECT_EQ(built["record"], c.record) << "level " << c.level;
        // One world is built again and again, so an exact count also shows that no bots are left
        // over from the level before.
        EXPECT_EQ(static_cast<int>(w.bots().size()), levels[static_cast<size_t>(c.record)].BotAmount) << "level " << c.level;
    }
}

TEST(GameController, TheTutorialHintShowsOnlyOnTheFirstLevel) {
    struct Case {
        int level;
        bool hint;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{21, false}}) {
        MatchWorld w(1);
        w.Build(c.level);
        // Building alone must leave the hint hidden; only the start of play may bring it up.
        EXPECT_FALSE(w.gc().tut->activeSelf()) << "level " << c.level;
        w.Start();
        EXPECT_EQ(w.gc().tut->activeSelf(), c.hint) << "level " << c.level;
    }
}

TEST(GameController, TheTutorialHintGoesAtTheFirstMoveAndAtTheEndOfTheMatch) {
    struct Case {
        const char* how;
        std::function<void(MatchWorld&)> act;
    };
    const Case cases[] = {
        {"keys", [](MatchWorld& w) { w.runtime().input().setAxes(rt::AxisSource::Keys, 1.0f, 0.0f); }},
        {"match end", [](MatchWorld& w) { w.gc().LevelFail(); }},
    };
    for (const Case& c : cases) {
        MatchWorld w(1);
        w.Build(1);
        w.Start();
        // Half a second without input shows that the hint does not go away merely with time.
        w.RunFor(0.5);
        ASSERT_TRUE(w.gc().tut->activeSelf()) << c.how;
        c.act(w);
        w.RunFor(0.1);
        EXPECT_FALSE(w.gc().tut->activeSelf()) << c.how;
    }
}

TEST(GameController, AMatchEndingDuringTheCountdownTakesTheCountdownAway) {
    struct Case {
        const char* how;
        std::function<void(MatchWorld&)> end;
    };
    const Case cases[] = {
        {"victory", [](MatchWorld& w) { w.player().startSequence(w.gc().LevelPass(0)); }},
        {"defeat", [](MatchWorld& w) { w.gc().LevelFail(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        MatchWorld w(1);
        w.Build(1);
        w.Start();
        ASSERT_TRUE(w.RunUntil([&] { return w.gc().countDownTimer->gameObject().activeSelf(); }, 10.0));
        c.end(w);
        w.RunFor(2.0);
        EXPECT_FALSE(w.gc().countDownTimer->gameObject().activeSelf()) << "no number stays over the result screen";
    }
}

TEST(GameController, PlayStartsOneChainOfRoundsAndWakesTheBots) {
    MatchWorld w(4);
    w.Build(2);
    w.NoVictory();
    EXPECT_TRUE(w.gc().closeVCam->activeSelf());
    w.Start();
    w.Start();  // pressed twice before the next build: nothing more happens
    EXPECT_FALSE(w.gc().closeVCam->activeSelf());
    for (const Bot* bot : w.bots()) EXPECT_TRUE(bot->gameObject().activeSelf());
    w.RunUntilMatchTime(2.1);
    EXPECT_EQ(w.gc().RoundCount(), 1);
    // Done once the first round is set up. Left elsewhere, the player could fall when tiles drop
    // and end the match before the second round.
    w.PutPlayerOn(*w.TileThatStays());
    w.RunUntilMatchTime(10.6);
    EXPECT_EQ(w.gc().RoundCount(), 2);
    // If the second Start had begun a chain of its own, its rounds would be in the trace too and
    // the count would be higher.
    EXPECT_EQ(w.CountTraceEvents("round_setup"), 2);
}

TEST(GameController, EveryBuildPutsTheCamerasBack) {
    MatchWorld w(1);
    w.Build(1);
    GameController& gc = w.gc();
    ASSERT_NE(gc.vCamFT, nullptr);
    ASSERT_NE(gc.closeVCamFT, nullptr);
    const float mainDistance = gc.vCamFT->cameraDistance;
    const float closeDistance = gc.closeVCamFT->cameraDistance;
    EXPECT_FLOAT_EQ(gc.vCamInitDistance, mainDistance);
    EXPECT_FLOAT_EQ(gc.closeVCamInitDistance, closeDistance);
    w.Start();
    // Grows the player directly in place of three kills. The cameras must really have moved back,
    // or the check after the next build would pass without any reset.
    for (int kill = 0; kill < 3; ++kill) w.player().IncreaseSize();
    EXPECT_GT(gc.vCamFT->cameraDistance, mainDistance);
    EXPECT_GT(gc.closeVCamFT->cameraDistance, closeDistance);

    // The second build comes in the middle of a running match, so it must clear the round count
    // and the started state as well as the cameras.
    w.Build(2);
    EXPECT_FLOAT_EQ(gc.vCamFT->cameraDistance, mainDistance);
    EXPECT_FLOAT_EQ(gc.closeVCamFT->cameraDistance, closeDistance);
    EXPECT_TRUE(gc.closeVCam->activeSelf());
    EXPECT_EQ(gc.vCamFT->follow.get(), &w.player().gameObject());
    EXPECT_EQ(gc.RoundCount(), 0);
    EXPECT_FALSE(gc.IsGameStarted());
}

}  // namespace
