/*
 * Pins the arithmetic of the sticker rounds with tables of expected values: how many tiles may
 * stay, how many show a wrong sticker, and how often a bot errs. The functions take plain numbers,
 * so no match is built.
 */
#include <gtest/gtest.h>

#include "match/RoundRules.hpp"

TEST(RoundRules, KeepRangeByTileCountAndRound) {
    struct Case {
        int tiles, round, minKeep, maxKeep;
    };
    const Case cases[] = {
        {9, 1, 2, 3},  {9, 2, 2, 3},  {9, 3, 1, 3},  {9, 7, 1, 3},
        {16, 1, 3, 4}, {16, 2, 3, 4}, {16, 3, 1, 4}, {16, 20, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tiles << " tiles, round " << c.round);
        EXPECT_EQ(RoundRules::MinimumKeep(c.tiles, c.round), c.minKeep);
        EXPECT_EQ(RoundRules::MaximumKeep(c.tiles), c.maxKeep);
    }
}

TEST(RoundRules, WrongStickerTilesPerKeep) {
    // Indexed by the number of kept tiles. Slot 0 is only padding, as the loop starts at 1.
    const int expected[] = {0, 2, 3, 4, 6};
    for (int keep = 1; keep <= 4; ++keep) EXPECT_EQ(RoundRules::Others(keep), expected[keep]) << keep;
}

TEST(RoundRules, ChanceThatABotGoesWrongPerRound) {
    // Every draw from 0 to k + 1 is equally likely; count the ones that send a bot wrong.
    struct Case {
        int round;
        double chance;
    };
    const Case cases[] = {{1, 0.0}, {4, 0.0}, {5, 1.0 / 7}, {6, 2.0 / 8}, {10, 0.5}, {20, 16.0 / 22}};
    for (const Case& c : cases) {
        int wrong = 0;
        // Round k has k + 2 draws, of which k - 4 go wrong from round 5 on: round 10 gives 6 of
        // 12, so 0.5.
        const int draws = RoundRules::WrongDrawCount(c.round);
        for (int r = 0; r < draws; ++r) wrong += RoundRules::GoesWrong(r);
        EXPECT_DOUBLE_EQ(static_cast<double>(wrong) / draws, c.chance) << "round " << c.round;
    }
}
