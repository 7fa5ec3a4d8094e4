#include "core/content/LevelForNumber.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Three levels told apart by their bot count: 1, 2 and 3.
std::vector<LevelConfig> ThreeLevels() {
    std::vector<LevelConfig> levels(3);
    for (int i = 0; i < 3; ++i) levels[static_cast<std::size_t>(i)].BotAmount = i + 1;
    return levels;
}

TEST(LevelForNumber, LevelsRepeatInACycle) {
    const auto levels = ThreeLevels();
    struct Case {
        int levelNumber;
        int expectedBots;
    };
    const Case cases[] = {
        {1, 1}, {2, 2}, {3, 3},   // first pass
        {4, 1}, {5, 2},           // count + 1 is the first again, count + 2 the second
        {3001, 1}, {3002, 2},     // far along
        {0, 1}, {-7, 1},          // below 1 plays the first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelForNumber(levels, c.levelNumber).BotAmount, c.expectedBots) << "level " << c.levelNumber;
    }
}

TEST(LevelForNumber, AnEmptyListHasNoLevel) {
    EXPECT_THROW(LevelForNumber({}, 1), std::invalid_argument);
}

}  // namespace
