// The sticker rounds as a player sees them: the board and the tiles, the countdown, the drop
// and the reset, the number of tiles that stay, and where the bots are sent.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "match/CountDownTimer.hpp"
#include "match/MatchFixture.hpp"
#include "match/RoundRules.hpp"
#include "runtime/render/MeshRenderer.hpp"
#include "runtime/render/SpriteRenderer.hpp"
#include "runtime/ui/Label.hpp"

namespace {

using match_test::MatchWorld;

// Refers to the board's live sprite, which changes as the round goes on. Copy it to compare
// against one moment.
const rt::Sprite& BoardPicture(MatchWorld& w) { return w.gc().BoardSticker()->sprite; }

bool CountdownShown(MatchWorld& w) { return w.gc().countDownTimer->gameObject().activeSelf(); }

std::string CountdownText(MatchWorld& w) { return w.gc().countDownTimer->text->text(); }

// Tells whether physics is moving the tile now. This differs from willFall, which is only the mark
// and is set seconds before the drop.
bool Dropping(const Platform& tile) { return !tile.gameObject().getComponent<rt::RigidBody>()->isKinematic(); }

int TilesWhere(MatchWorld& w, const std::function<bool(const Platform&)>& pred) {
    int n = 0;
    for (const Platform* tile : w.map().platforms) n += pred(*tile) ? 1 : 0;
    return n;
}

// What the round shows and drops, seen from one moment.
struct RoundView {
    int keep = 0;    // tiles showing the round's sticker, all staying
    int others = 0;  // tiles showing a wrong sticker, all dropping
};

// Sorts the tiles by what they show and checks each one's willFall mark against it. Meant for the
// time when the sticker is up: with a blank board nothing would count as kept.
RoundView ViewRound(MatchWorld& w) {
    RoundView view;
    const rt::Sprite board = BoardPicture(w);
    for (const Platform* tile : w.map().platforms) {
        const rt::Sprite& shown = tile->stickerRend->sprite;
        // Blank tiles are tested first and counted in neither number. With 9 tiles, 3 kept and 4
        // wrong, the remaining 2 are blank.
        if (shown.Empty()) {
            EXPECT_TRUE(tile->willFall) << "a blank tile drops";
        } else if (shown == board) {
            // A kept tile has to be unmarked, so `keep` equals the number of tiles that survive
            // the drop only while this check holds.
            EXPECT_FALSE(tile->willFall) << "a tile with the round's sticker stays";
            ++view.keep;
        } else {
            EXPECT_TRUE(tile->willFall) << "a tile with a wrong sticker drops";
            ++view.others;
        }
    }
    return view;
}

// Bots sent to tiles: how many of them to a tile that drops.
int BotsSentWrong(MatchWorld& w) {
    int wrong = 0;
    for (const Bot* bot : w.bots()) {
        // A bot that still wanders has no tile to be judged by, so call this only after the bots
        // have been sent and before the reset.
        EXPECT_FALSE(bot->WandersRandomly());
        const Platform* target = w.TileUnder(bot->Destination());
        EXPECT_NE(target, nullptr) << "a bot is sent to a tile";
        // The null check is repeated because the expectation above records a failure without
        // stopping the loop.
        if (target && target->willFall) ++wrong;
    }
    return wrong;
}

// Follows one match on the 9-tile map through a full round and into the next by looking at it at
// chosen times. The sticker comes at 2 s, the bots are sent and the countdown starts at 3.5 s, the
// tiles drop at 6.5 s, the reset is at 8.5 s and the next sticker at 10.5 s.
TEST(StickerRound, OneRoundFromStickerToReset) {
    MatchWorld w(3);
    w.Build(1);
    // Keeps the match from being won, so that the rounds go on for as long as the timeline needs
    // them.
    w.NoVictory();
    EXPECT_EQ(BoardPicture(w).picture, "title") << "the level waiting to be played shows the title on the board";
    w.Start();

    std::vector<glm::vec3> tileStarts;
    // Taken before any tile has dropped; the check at 9.1 s compares the risen tiles with these
    // heights by index, so the order of the platforms must not change.
    for (const Platform* tile : w.map().platforms) tileStarts.push_back(tile->transform().position());

    struct Checkpoint {
        double t;
        const char* what;
        std::function<void()> check;
    };
    // Times must ascend, since the match only runs forward. Most lie 0.1 s after a change, to
    // leave room for frame rounding, and 10.4 and 10.6 enclose the moment of the next sticker. A
    // check may also act on the match: the one at 2.1 s moves the player, and the later ones
    // depend on it.
    const std::vector<Checkpoint> timeline = {
        {1.9, "before the sticker: blank board, every tile marked to drop",
         [&] {
             EXPECT_EQ(w.gc().RoundCount(), 0);
             EXPECT_TRUE(BoardPicture(w).Empty());
             EXPECT_EQ(TilesWhere(w, [](const Platform& t) { return t.willFall; }), 9);
             EXPECT_FALSE(CountdownShown(w));
         }},
        {2.1, "the sticker is on the board and on the tiles that stay",
         [&] {
             EXPECT_EQ(w.gc().RoundCount(), 1);
             // A fatal failure inside a lambda leaves only that lambda; the loop goes on to the
             // next checkpoint.
             ASSERT_FALSE(BoardPicture(w).Empty());
             const RoundView view = ViewRound(w);
             EXPECT_GE(view.keep, 2);
             EXPECT_LE(view.keep, 3);
             // Ties the board to the rule: 2 kept tiles come with 3 wrong ones and 3 kept with 4.
             EXPECT_EQ(view.others, RoundRules::Others(view.keep));
             EXPECT_FALSE(CountdownShown(w));
             // The player waits on a staying tile, so the rounds go on.
             w.PutPlayerOn(*w.TileThatStays());
         }},
        {3.6, "bots sent to staying tiles; countdown 3",
         [&] {
             // Round 1 has no chance of a bot going wrong, so the expected number is exactly zero.
             EXPECT_EQ(BotsSentWrong(w), 0);
             EXPECT_TRUE(CountdownShown(w));
             EXPECT_EQ(CountdownText(w), "3");
         }},
        {4.6, "countdown 2", [&] { EXPECT_EQ(CountdownText(w), "2"); }},
        {5.6, "countdown 1; nothing has dropped yet",
         [&] {
             EXPECT_EQ(CountdownText(w), "1");
             EXPECT_FALSE(w.gc().isPlatformFalling);
             // Checks the bodies as well as the flag above, as the marked tiles must hold still
             // until the countdown is over.
             EXPECT_EQ(TilesWhere(w, Dropping), 0);
         }},
        {6.6, "countdown hidden; every marked tile drops, the kept ones stay",
         [&] {
             EXPECT_FALSE(CountdownShown(w));
             EXPECT_TRUE(w.gc().isPlatformFalling);
             // Works in both directions: a marked tile that stays and a kept tile that drops would
             // each fail.
             for (const Platform* tile : w.map().platforms) EXPECT_EQ(Dropping(*tile), tile->willFall);
             EXPECT_FALSE(BoardPicture(w).Empty());
         }},
        {8.6, "stickers cleared, tiles back and all marked to drop, bots wander",
         [&] {
             EXPECT_TRUE(BoardPicture(w).Empty());
             EXPECT_EQ(TilesWhere(w, [](const Platform& t) { return t.willFall; }), 9);
             EXPECT_EQ(TilesWhere(w, [](const Platform& t) { return !t.stickerRend->sprite.Empty(); }), 0);
             // At this point the tiles are no longer driven by physics but may still be rising;
             // their heights are checked half a second later.
             EXPECT_EQ(TilesWhere(w, Dropping), 0);
             EXPECT_FALSE(w.gc().isPlatformFalling);
             for (const Bot* bot : w.bots()) EXPECT_TRUE(bot->WandersRandomly());
             // The reset doesn't start a round by itself, so the count goes up only with the next
             // sticker.
             EXPECT_EQ(w.gc().RoundCount(), 1);
         }},
        {9.1, "the dropped tiles have risen back to their places",
         [&] {
             for (size_t i = 0; i < tileStarts.size(); ++i)
                 EXPECT_NEAR(w.map().platforms[i]->transform().position().y, tileStarts[i].y, 1e-4) << "tile " << i;
         }},
        {10.4, "the next round waits its 2 s", [&] { EXPECT_EQ(w.gc().RoundCount(), 1); }},
        {10.6, "the next round shows its sticker",
         [&] {
             EXPECT_EQ(w.gc().RoundCount(), 2);
             EXPECT_FALSE(BoardPicture(w).Empty());
         }},
    };
    for (const Checkpoint& c : timeline) {
        w.RunUntilMatchTime(c.t);
        SCOPED_TRACE(testing::Message() << "at " << c.t << " s: " << c.what);
        // A passed level would end the rounds and make the later checkpoints meaningless, so the
        // test stops here.
        ASSERT_FALSE(w.gc().IsLevelPassed());
        c.check();
    }
}

// Plays `rounds` rounds with the player kept on a staying tile and no victory; each round is
// looked at by `afterSetup` once its tiles are marked and by `afterBotsSent` once its bots run.
void PlayRounds(MatchWorld& w, int rounds, const std::function<void(int k, RoundView)>& afterSetup,
                const std::function<void(int k)>& afterBotsSent) {
    w.NoVictory();
    w.Start();
    for (int k = 1; k <= rounds; ++k) {
        // Rounds start 8.5 s apart, so a limit of 10 s is enough for one and still ends a match
        // that got stuck. A fatal failure returns from this helper only; the calling test carries
        // on with its next seed or its final checks.
        ASSERT_TRUE(w.RunUntil([&] { return w.gc().RoundCount() == k; }, 10.0)) << "round " << k;
        ASSERT_FALSE(w.gc().IsLevelPassed());
        // The view is taken before the player is moved and before any tile drops, while the
        // stickers and marks are fresh.
        afterSetup(k, ViewRound(w));
        // Has to be done anew in each round, because the tiles that stay change. There are about
        // 4.5 s between the sticker and the drop.
        w.PutPlayerOn(*w.TileThatStays());
        w.RunFor(1.52);  // just past the moment the bots are sent
        afterBotsSent(k);
    }
}

// Plays four rounds with each of 16 seeds per map and collects the numbers of kept tiles. That
// gives 32 samples for the first two rounds and 32 for the later ones.
TEST(StickerRound, TilesKeptPerRoundAcrossSeeds) {
    struct Case {
        const char* map;
        int tiles;
        std::set<int> firstRounds;  // keep values possible in rounds 1 and 2
        std::set<int> laterRounds;  // from round 3 on
    };
    const Case cases[] = {
        {"SQUARE_3X3", 9, {2, 3}, {1, 2, 3}},
        {"SQUARE_4X4", 16, {3, 4}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        std::set<int> seenFirst, seenLater;
        for (uint64_t seed = 1; seed <= 16; ++seed) {
            // Every level gets the same map and a single bot, so the tile count is known and the
            // crowd stays small.
            MatchWorld w(seed, [&](match_test::ContentFolder& f) { f.AllLevels(c.map, 1); });
            w.Build(1);
            ASSERT_EQ(static_cast<int>(w.map().platforms.size()), c.tiles);
            PlayRounds(
                w, 4,
                [&](int k, RoundView view) {
                    const std::set<int>& allowed = k <= 2 ? c.firstRounds : c.laterRounds;
                    // Catches a forbidden number at once and names the seed and round, which the
                    // sets compared at the end can't do.
                    EXPECT_TRUE(allowed.count(view.keep)) << "seed " << seed << " round " << k << " keeps " << view.keep;
                    EXPECT_EQ(view.others, RoundRules::Others(view.keep)) << "seed " << seed << " round " << k;
                    (k <= 2 ? seenFirst : seenLater).insert(view.keep);
                },
                [](int) {});
        }
        // Equality asks for more than staying in range: each permitted number must also have
        // turned up at least once. A change in how random numbers are drawn can therefore fail
        // this without a rule being broken; more seeds would help then.
        EXPECT_EQ(seenFirst, c.firstRounds);
        EXPECT_EQ(seenLater, c.laterRounds);
    }
}

// The chance of going wrong is zero up to round 4 and 1 in 7 in round 5, so playing a fifth round
// here would break the expectation of zero.
TEST(StickerRound, BotsAreSentToStayingTilesInTheFirstFourRounds) {
    int sent = 0;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        // Twelve bots on 16 tiles, to check many destinations in each round.
        MatchWorld w(seed, [](match_test::ContentFolder& f) { f.AllLevels("SQUARE_4X4", 12); });
        w.Build(1);
        PlayRounds(
            w, 4, [](int, RoundView) {},
            [&](int k) {
                EXPECT_EQ(BotsSentWrong(w), 0) << "seed " << seed << " round " << k;
                // Counts the bots still in the match in this round, so the sum shrinks as bots
                // fall.
                sent += static_cast<int>(w.bots().size());
            });
    }
    // Without losses the sum would be 4 seeds x 4 rounds x 12 bots = 192. The bound keeps the test
    // from passing on nearly empty matches, where BotsSentWrong has few bots to look at.
    EXPECT_GT(sent, 60);  // bots that missed their tile in a crowd drop out; the check still saw many
}

}  // namespace
