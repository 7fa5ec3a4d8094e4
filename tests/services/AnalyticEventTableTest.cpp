// Every event of the game's analytics table, from the flows a player goes through, with its
// parameter and in order; and the trace's copy of what the service accepted.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "runtime/ui/Button.hpp"
#include "screens/DefeatScreen.hpp"
#include "screens/MainScreen.hpp"
#include "screens/ReviveScreen.hpp"
#include "screens/ShopReward.hpp"
#include "screens/VictoryScreen.hpp"
#include "screens/ScreenWorld.hpp"
#include "screens/shop/PopupShop.hpp"

namespace {

// Differs from the level 1 a new world starts with, so an event reporting 7 must have read the
// level the test set.
constexpr int32_t kLevel = 7;
// Stands for any whole number of seconds (the coin flight's length is not this table's subject).
constexpr const char* kAnySeconds = "level_play_time playTime=*";

// Compares exactly, except that kAnySeconds accepts one or more digits after the equals sign:
// "playTime=42" matches, while "playTime=" and "playTime=4.2" do not.
bool Matches(const std::string& expected, const std::string& seen) {
    if (expected == kAnySeconds) {
        const std::string prefix = "level_play_time playTime=";
        // rfind from position 0 can match only at the start, which makes it a prefix test. The
        // size check is needed because the digit search below would find nothing wrong with an
        // empty number.
        if (seen.rfind(prefix, 0) != 0 || seen.size() == prefix.size()) return false;
        return seen.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
    }
    return expected == seen;
}

// Plays each flow in a world of its own, so money, level and offers changed by one flow cannot
// reach the next, and compares the events it added with the expected list, including their number
// and order.
TEST(AnalyticEventTable, EachFlowReportsItsEventsInOrder) {
    struct Case {
        const char* flow;
        std::function<void(ScreenWorld&)> play;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"win with the single claim",
         [](ScreenWorld& w) {
             VictoryScreen::Show(3);
             w.RunFor(3.1);
             VictoryScreen::Instance()->claimBtn->click();
             w.RunFor(3.0);
         },
         {"win_level level=7", "level_pass level=7", kAnySeconds}},
        {"win with the triple claim",
         [](ScreenWorld& w) {
             VictoryScreen::Show(3);
             w.Step();
             VictoryScreen::Instance()->claimTripleBtn->click();
             w.RunFor(3.0);
         },
         {"win_level level=7", "claim_x3", "level_pass level=7", kAnySeconds}},
        {"defeat, then retry",
         [](ScreenWorld& w) {
             DefeatScreen::Show();
             w.RunFor(3.1);
             DefeatScreen::Instance()->retryButton->click();
             w.Step();
         },
         {"retry level=7"}},
        {"defeat, then skip",
         [](ScreenWorld& w) {
             DefeatScreen::Show();
             w.Step();
             // The fraction tells cutting from rounding: 42.9 must be reported as 42, and the
             // single frame that follows is too short to reach 43.
             w.gm().levelPlaytime = 42.9f;
             DefeatScreen::Instance()->skipLevelButton->click();
             w.Step();
         },
         {"skip_lv", "level_pass level=7", "level_play_time playTime=42"}},
        {"the revive screen opens",
         [](ScreenWorld& w) {
             ReviveScreen::Show(true);
             w.Step();
         },
         {"Varo_lose_level level=7"}},
        {"a paid shop roll",
         [](ScreenWorld& w) {
             // Enough money for the roll to be paid for. The shop stays on the tab it opens with,
             // which is where rarity=0 comes from.
             w.gm().Data.User.Money = 100000;
             PopupShop::Show();
             w.Step();
             PopupShop::Instance()->unlockButton->click();
             w.RunFor(1.0);
         },
         {"unlock_random_skin rarity=0"}},
        {"the free roll",
         [](ScreenWorld& w) {
             PopupShop::Show();
             w.Step();
             PopupShop::Instance()->bonusButton->click();
             w.RunFor(1.0);
         },
         {"unlock_random_skin_ads rarity=0"}},
        {"the coin bonus",
         [](ScreenWorld& w) {
             PopupShop::Show();
             w.Step();
             // The same bonusButton gives the free roll on the first tab, as in the flow above,
             // and coins on this one, so the tab must be chosen before the click.
             PopupShop::Instance()->SelectTab(1);
             PopupShop::Instance()->bonusButton->click();
             w.Step();
         },
         {"watch_ads_to_claim_money"}},
        {"the gift",
         [](ScreenWorld& w) {
             w.gm().Data.User.PlayTime = 650.0f;
             w.gm().claimGift = true;
             MainScreen::Instance()->OpenGift();
             w.Step();
             MainScreen::Instance()->reward->okButton->click();
             w.Step();
         },
         {"claim_online_gift"}},
        {"quit",
         [](ScreenWorld& w) {
             // Again cut, not rounded: 99.5 becomes 99. No frame is stepped after quit(), so the
             // event has to be recorded within that call.
             w.gm().playTime = 99.5f;
             w.runtime().quit();
         },
         {"session_time sessionTime=99"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flow);
        ScreenWorld world;
        world.RunUntilLoaded();
        ASSERT_TRUE(MainScreen::Instance());
        // Set after loading and before the flow starts, because the flows report the level current
        // at the time.
        world.gm().Data.User.Level = kLevel;
        // Events recorded up to here belong to the start-up; the flow is judged only by those from
        // this index on.
        const size_t before = world.analytics().Events().size();
        c.play(world);
        std::vector<std::string> seen;
        for (size_t i = before; i < world.analytics().Events().size(); ++i)
            seen.push_back(AnalyticsRecorder::Describe(world.analytics().Events()[i]));
        // Has to be an ASSERT: the loop below indexes both lists with the same i, so a longer list
        // of seen events would read past the expected ones.
        ASSERT_EQ(seen.size(), c.events.size()) << ::testing::PrintToString(seen);
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(Matches(c.events[i], seen[i])) << seen[i];
    }
}

TEST(AnalyticEventTable, EventsCarryNoParameterOrExactlyOne) {
    ScreenWorld world;
    world.RunUntilLoaded();
    // The skip flow yields both kinds of event: skip_lv without a parameter, level_pass and
    // level_play_time with one.
    DefeatScreen::Show();
    world.Step();
    DefeatScreen::Instance()->skipLevelButton->click();
    world.Step();
    const auto& properties = world.analytics().TrackProperties();
    const auto& events = world.analytics().Events();
    // The two lists are read in parallel, entry i of each belonging to the same event, so their
    // sizes must agree before the loop.
    ASSERT_EQ(properties.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(events[i].name);
        EXPECT_EQ(properties[i].size(), events[i].parameter.empty() ? 0u : 1u);
    }
}

TEST(AnalyticEventTable, TheStartUpSetsTheThreeUserPropertiesInOneCallBeforeAnyEvent) {
    ScreenWorld world;
    world.RunUntilLoaded();
    // Supplies the first event after the start-up, which makes it visible whether anything else
    // was sent in between.
    VictoryScreen::Show(0);
    world.Step();
    const std::vector<std::string>& calls = world.analytics().Calls();
    ASSERT_GE(calls.size(), 2u);
    const std::string& identify = calls.front();
    // Only the start is compared, since the value of last_login is left open; the search below
    // then checks the other two properties and their order.
    EXPECT_EQ(identify.rfind("identify last_login=", 0), 0u) << identify;
    EXPECT_NE(identify.find(" app_version=" + world.gm().GameSetting.GameVersion + " current_level=1"),
              std::string::npos)
        << identify;
    // The event being the second call shows that the three properties went out together in one
    // identify call, not in three.
    EXPECT_EQ(calls[1], "win_level level=1");
}

TEST(AnalyticEventTable, TheTraceHoldsWhatTheServiceAccepted) {
    ScreenWorld world;
    world.RunUntilLoaded();
    world.gm().Data.User.Level = kLevel;
    DefeatScreen::Show();
    world.Step();
    DefeatScreen::Instance()->skipLevelButton->click();
    world.Step();

    std::vector<std::string> traced;
    // The trace writes one user_property line for each property, although the service gets all
    // three in a single call.
    for (const auto& e : world.Events({"user_property"}))
        traced.push_back(e["name"].get<std::string>());
    EXPECT_EQ(traced, (std::vector<std::string>{"last_login", "app_version", "current_level"}));

    std::vector<std::string> tracedEvents;
    for (const auto& e : world.Events({"analytics"})) {
        const std::string param = e["param"].get<std::string>();
        // Rebuilds the form Describe gives, the name alone or "name param=value", so that trace
        // and recorder can be compared as plain strings.
        tracedEvents.push_back(param.empty() ? e["name"].get<std::string>()
                                             : e["name"].get<std::string>() + " " + param + "=" +
                                                   e["value"].get<std::string>());
    }
    std::vector<std::string> recorded;
    for (const RecordedEvent& e : world.analytics().Events()) recorded.push_back(AnalyticsRecorder::Describe(e));
    EXPECT_EQ(tracedEvents, recorded);
    // The comparison above would also hold for two empty lists; the literal events rule that out.
    EXPECT_EQ(tracedEvents, (std::vector<std::string>{"skip_lv", "level_pass level=7", "level_play_time playTime=0"}));
}

}  // namespace
