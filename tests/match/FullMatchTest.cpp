// Whole matches with real physics, played by the autoplay pilot from the level build to the
// result screen, and the same seed giving the same match.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "boot/autoplay/AutoplayPilot.hpp"
#include "boot/autoplay/AutoplaySettings.hpp"
#include "match/MatchFixture.hpp"
#include "screens/MatchResult.hpp"

namespace {

using match_test::MatchWorld;

constexpr double kLongestMatch = 300.0;

// Plays `level` to its end with the pilot; false when it ran out of time.
bool PlayWithPilot(MatchWorld& w, int level) {
    w.runtime().createObject("Autoplay").addComponent<AutoplayPilot>().settings = AutoplaySettings::Load(w.contentDir());
    w.Build(level);
    w.Start();
    return w.RunUntil([] { return LastMatchResult().has_value(); }, kLongestMatch);
}

// The match's own events, in order, as one line of names.
std::string MatchTimeline(MatchWorld& w) {
    std::string line;
    for (const auto& e : w.TraceEvents()) {
        const std::string name = e["event"];
        if (name == "bot_hit" || name == "bot_fall" || name == "bot_stand_up" || name == "player_grow" ||
            name == "player_screen")
            continue;
        line += (line.empty() ? "" : " ") + name;
    }
    return line;
}

TEST(FullMatch, ThePilotPlaysALevelFromBuildToResult) {
    struct Case {
        int level;
        uint64_t seed;
        int bots;
    };
    for (const Case c : {Case{1, 7, 2}, Case{20, 3, 12}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", seed " << c.seed);
        MatchWorld w(c.seed);
        ASSERT_TRUE(PlayWithPilot(w, c.level)) << "no result within " << kLongestMatch << " s";
        const MatchResult result = *LastMatchResult();
        EXPECT_GE(w.gc().RoundCount(), 1);

        // Build, play, rounds in their order (the last one may be cut short), one end.
        const std::regex order(
            "level_build match_start( round_setup bots_sent tiles_drop tiles_reset)*"
            "( round_setup( bots_sent( tiles_drop)?)?)? match_end");
        EXPECT_TRUE(std::regex_match(MatchTimeline(w), order)) << MatchTimeline(w);

        int falls = 0, kills = 0;
        for (const auto& e : w.TraceEvents()) {
            if (e["event"] != "bot_fall") continue;
            ++falls;
            kills += e["kill"].get<bool>() ? 1 : 0;
        }
        EXPECT_EQ(kills, w.player().KillCount());
        if (result.victory) {
            EXPECT_EQ(falls, c.bots) << "every bot is out";
            EXPECT_EQ(result.killCount, kills);
        } else {
            EXPECT_LT(falls, c.bots);
        }
    }
}

TEST(FullMatch, TheSameSeedPlaysTheSameMatch) {
    std::string traces[3];
    const uint64_t seeds[3] = {11, 11, 12};
    for (int i = 0; i < 3; ++i) {
        MatchWorld w(seeds[i]);
        ASSERT_TRUE(PlayWithPilot(w, 4));
        traces[i] = w.TraceText();
    }
    EXPECT_EQ(traces[0], traces[1]);
    EXPECT_NE(traces[0], traces[2]);
}

}  // namespace
