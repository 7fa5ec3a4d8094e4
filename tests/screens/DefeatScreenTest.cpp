/*
 * Opens the defeat screen through its static Show and checks what it saves, shows and logs, and
 * how its two ways on behave: retry, which appears after three seconds, and skip, which raises the
 * level. Time passes only through Run, so each delay is tested by checking just before and just
 * after it.
 */
#include "screens/DefeatScreen.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "ResultScreenFixture.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Label.hpp"

namespace {

class DefeatScreenTest : public ResultScreenFixture {
protected:
    // Uses EXPECT because ASSERT returns without a value and so does not compile in a method that
    // returns a reference.
    DefeatScreen& Open() {
        DefeatScreen::Show();
        DefeatScreen* screen = DefeatScreen::Instance();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // Gives the number of events when the event is absent, so a result below Events().size() means
    // it was found.
    size_t IndexOf(const std::string& event) const {
        const std::vector<std::string> events = Events();
        return static_cast<size_t>(std::find(events.begin(), events.end(), event) - events.begin());
    }
};

TEST_F(DefeatScreenTest, OpeningSavesTheRecordAndShowsLevelAndBalance) {
    gm->Data.User.Money = 1234;
    DefeatScreen& screen = Open();
    EXPECT_EQ(Stored().User.Money, 1234);
    EXPECT_EQ(screen.levelLb->text(), "Level 7");
    EXPECT_EQ(screen.myGoldLb->text(), "1,234");
    ASSERT_TRUE(LastMatchResult());
    EXPECT_FALSE(LastMatchResult()->victory);
}

TEST_F(DefeatScreenTest, RetryShowsUpAfterThreeSecondsAndReplaysTheLevel) {
    DefeatScreen& screen = Open();
    EXPECT_FALSE(Shown(screen.retryButton));
    EXPECT_TRUE(Shown(screen.skipLevelButton));
    // Checks at 2.95 s and 3.05 s enclose the three-second delay.
    Run(2.95f);
    EXPECT_FALSE(Shown(screen.retryButton));
    Run(0.1f);
    EXPECT_TRUE(Shown(screen.retryButton));
    screen.retryButton->click();
    EXPECT_EQ(gm->Data.User.Level, kLevel);
    EXPECT_EQ(Count("retry level=7"), 1);
}

TEST_F(DefeatScreenTest, RetryCountdownStopsWhileTheGameIsPaused) {
    DefeatScreen& screen = Open();
    // The countdown follows scaled time: five seconds at scale 0 add nothing, and the whole three
    // seconds are still due afterwards.
    runtime().time().timeScale = 0.0f;
    Run(5.0f);
    EXPECT_FALSE(Shown(screen.retryButton));
    runtime().time().timeScale = 1.0f;
    Run(3.05f);
    EXPECT_TRUE(Shown(screen.retryButton));
}

TEST_F(DefeatScreenTest, SkipRaisesTheLevelByOneAndLogsTheSkipFirst) {
    DefeatScreen& screen = Open();
    screen.skipLevelButton->click();
    EXPECT_EQ(gm->Data.User.Level, kLevel + 1);
    EXPECT_LT(IndexOf("skip_lv"), IndexOf("level_pass level=7"));
    // Shows that level_pass was logged at all. Without this, a missing one would get the largest
    // index and satisfy the order check above.
    EXPECT_LT(IndexOf("level_pass level=7"), Events().size());
}

TEST_F(DefeatScreenTest, RetryAndSkipDoNotAskForTheNetwork) {
    SetOffline(true);
    DefeatScreen& screen = Open();
    Run(3.1f);
    screen.retryButton->click();
    EXPECT_EQ(Count("retry level=7"), 1);
    screen.skipLevelButton->click();
    EXPECT_EQ(gm->Data.User.Level, kLevel + 1);
}

TEST_F(DefeatScreenTest, ReopeningHidesTheRetryAgain) {
    DefeatScreen& screen = Open();
    Run(3.1f);
    ASSERT_TRUE(Shown(screen.retryButton));
    gui->ShowMainScreen();
    EXPECT_EQ(DefeatScreen::Instance(), nullptr);
    Open();
    // The reference from the first opening still serves, because closing keeps the screen object
    // and Show opens the same one again. The countdown must start anew each time.
    EXPECT_FALSE(Shown(screen.retryButton));
    Run(3.1f);
    EXPECT_TRUE(Shown(screen.retryButton));
}

}  // namespace
