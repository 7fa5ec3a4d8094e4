/*
 * Drives the screen shown after a lost level, which offers either a timed revive or the pair of
 * retry and skip. Tests open it through Open, click its buttons directly and step frames, then
 * read the screen's widgets, the level in GameManager, the saved record and the count of main
 * screen openings. Retry and skip both lead to the main screen, skip after a delay and with the
 * level raised by one. ReviveScreen::Instance tells whether the screen is still the one shown.
 */
#include "screens/ReviveScreen.hpp"

#include <gtest/gtest.h>

#include "ResultScreenFixture.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/GreyscaleEffect.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/Label.hpp"

namespace {

class ReviveScreenTest : public ResultScreenFixture {
protected:
    // Show hands back nothing used here, so the screen is fetched through Instance, which is null
    // when no revive screen is open.
    ReviveScreen& Open(bool canRevive) {
        ReviveScreen::Show(canRevive);
        ReviveScreen* screen = ReviveScreen::Instance();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // The two sets of choices exclude each other: revive alone, or retry together with skip.
    static void ExpectChoices(const ReviveScreen& s, bool revive) {
        EXPECT_EQ(Shown(s.ReviveBtn), revive);
        EXPECT_EQ(Shown(s.RetryBtn), !revive);
        EXPECT_EQ(Shown(s.SkipBtn), !revive);
    }
};

TEST_F(ReviveScreenTest, OfferedReviveRunsDownOverFiveSecondsThenRetryAndSkip) {
    ReviveScreen& screen = Open(true);
    ExpectChoices(screen, true);
    EXPECT_FLOAT_EQ(screen.timeRemainBar->fillAmount, 1.0f);
    EXPECT_EQ(screen.countdownLb->text(), "5");
    // Half of the five seconds is gone, so the bar stands at 0.5, and the 2.5 s left are shown as
    // 3, not 2.
    Run(2.5f);
    ExpectChoices(screen, true);
    EXPECT_NEAR(screen.timeRemainBar->fillAmount, 0.5f, 0.01f);
    EXPECT_EQ(screen.countdownLb->text(), "3");
    // Brings the total to 297 frames, or 4.95 s. The six frames run next take it to 5.05 s, past
    // the end of the countdown.
    Run(2.45f);
    ExpectChoices(screen, true);
    Run(0.1f);
    ExpectChoices(screen, false);
    EXPECT_FLOAT_EQ(screen.timeRemainBar->fillAmount, 0.0f);
    EXPECT_EQ(screen.countdownLb->text(), "0");
    // The loss is logged once for the showing, and the end of the countdown does not log it again.
    EXPECT_EQ(Count("Varo_lose_level level=7"), 1);
}

TEST_F(ReviveScreenTest, WithoutAReviveRetryAndSkipShowAtOnceWithAnEmptyBar) {
    ReviveScreen& screen = Open(false);
    ExpectChoices(screen, false);
    EXPECT_FLOAT_EQ(screen.timeRemainBar->fillAmount, 0.0f);
    // Shows that no countdown is running that could change the choices later.
    Run(0.5f);
    ExpectChoices(screen, false);
}

TEST_F(ReviveScreenTest, SkipMovesOnOneLevelHalfASecondLaterEvenWhenPressedTwice) {
    ReviveScreen& screen = Open(false);
    screen.SkipBtn->click();
    screen.SkipBtn->click();
    // 27 frames, still short of the half second. The next run ends at 33 frames, or 0.55 s.
    Run(0.45f);
    EXPECT_EQ(gm->Data.User.Level, kLevel);
    Run(0.1f);
    EXPECT_EQ(gm->Data.User.Level, kLevel + 1);
    // Read from disk, so the new level would survive a restart.
    EXPECT_EQ(Stored().User.Level, kLevel + 1);
    EXPECT_FALSE(screen.Root->enabled());
    // If the second press had queued a move of its own, the level would have become 9 by now
    // instead of 8.
    Run(1.0f);
    EXPECT_EQ(gm->Data.User.Level, kLevel + 1);
    // The next showing draws again.
    Open(true);
    EXPECT_TRUE(screen.Root->enabled());
}

TEST_F(ReviveScreenTest, RetryOpensTheMainScreenWithTheSameLevel) {
    ReviveScreen& screen = Open(false);
    screen.RetryBtn->click();
    // No frame has run since the click, so retry acts at once, unlike skip.
    EXPECT_EQ(mainShows, 1);
    EXPECT_EQ(gm->Data.User.Level, kLevel);
    EXPECT_EQ(Count("retry level=7"), 0);
}

// Only the revive, a rewarded offer, needs the network; retry and skip have nothing behind them.
TEST_F(ReviveScreenTest, WithoutNetworkOnlyTheReviveIsRefused) {
    ReviveScreen& revive = Open(true);
    // The network goes down after the screen has opened, so the check must happen at the press.
    SetOffline(true);
    revive.ReviveBtn->click();
    ASSERT_NE(gui->GetTopPopup(), nullptr);
    EXPECT_EQ(gui->GetTopPopup()->GetID(), UI_PANEL::PopupNoInternet);
    // Long enough for the three-second notice to close, so that the cases below start without a
    // popup, yet short of the five seconds after which the revive would be withdrawn.
    Run(3.5f);
    EXPECT_EQ(ReviveScreen::Instance(), &revive) << "the revive did nothing";
    EXPECT_EQ(mainShows, 0);

    struct Case {
        const char* name;
        rt::Button* ReviveScreen::*button;
        int32_t level;  // after the press
    };
    const Case cases[] = {
        {"retry", &ReviveScreen::RetryBtn, kLevel},
        {"skip", &ReviveScreen::SkipBtn, kLevel + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put back before each case, because skip raises it.
        gm->Data.User.Level = kLevel;
        ReviveScreen& screen = Open(false);
        const int shows = mainShows;
        (screen.*c.button)->click();
        // Covers the half second that skip waits before it moves on.
        Run(1.0f);
        EXPECT_EQ(gui->GetTopPopup(), nullptr) << "no notice";
        // Compared with the count taken before the click, since earlier cases have already opened
        // the main screen.
        EXPECT_EQ(mainShows, shows + 1);
        EXPECT_EQ(gm->Data.User.Level, c.level);
    }
}

// A revive taken waits for its cooldown, saying so when pressed meanwhile.
TEST_F(ReviveScreenTest, ASecondReviveWaitsForItsCooldown) {
    // Taking the reward directly starts the cooldown without going through the screen.
    ASSERT_TRUE(gm->TakeReward(RewardOffer::Revive));
    ReviveScreen& again = Open(true);
    again.ReviveBtn->click();
    ASSERT_NE(gui->GetTopPopup(), nullptr);
    // The network is up here, so the refusal is the warning popup and not the no-internet one.
    EXPECT_EQ(gui->GetTopPopup()->GetID(), UI_PANEL::PopupWarning);
    EXPECT_EQ(ReviveScreen::Instance(), &again);
}

// The revive's button looks as the other rewarded offers do: lit with its caption while it can be
// taken, grey with its wait in the caption's place while it waits, the wait counting down.
TEST_F(ReviveScreenTest, AWaitingReviveIsGreyWithItsWait) {
    // The button's grey look is the enabled state of its greyscale effect.
    const auto grey = [](const ReviveScreen& s) { return s.ReviveBtn->gameObject().getComponent<rt::GreyscaleEffect>()->enabled(); };
    ReviveScreen& fresh = Open(true);
    EXPECT_FALSE(grey(fresh));
    EXPECT_TRUE(Shown(fresh.reviveLb));
    EXPECT_TRUE(fresh.reviveIcon->activeInHierarchy());
    EXPECT_FALSE(Shown(fresh.reviveWaitLb));
    // Leaves the first showing, so that the second one below opens with the cooldown already
    // running.
    gui->ShowMainScreen();
    Run(1.0f);

    ASSERT_TRUE(gm->TakeReward(RewardOffer::Revive));
    ReviveScreen& waiting = Open(true);
    EXPECT_TRUE(grey(waiting));
    EXPECT_FALSE(Shown(waiting.reviveLb));
    EXPECT_FALSE(waiting.reviveIcon->activeInHierarchy());
    ASSERT_TRUE(Shown(waiting.reviveWaitLb));
    // Both texts are taken in the same frame, so they can be compared exactly although the wait is
    // running.
    EXPECT_EQ(waiting.reviveWaitLb->text(), gm->Rewards.WaitText(RewardOffer::Revive));
    // A reverse search limited to position 0 tests for a prefix.
    EXPECT_EQ(waiting.reviveWaitLb->text().rfind("READY IN ", 0), 0u) << waiting.reviveWaitLb->text();
    const std::string before = waiting.reviveWaitLb->text();
    // Long enough for the displayed wait to change, and still within the five seconds of the
    // offer.
    Run(2.0f);
    EXPECT_NE(waiting.reviveWaitLb->text(), before) << "the wait counts down while the offer is open";
    EXPECT_TRUE(waiting.ReviveBtn->interactable) << "a press still answers, to say how long it waits";
}

TEST_F(ReviveScreenTest, ButtonsActOnlyWhileTheScreenIsShown) {
    ReviveScreen& screen = Open(false);
    gui->ShowMainScreen();
    EXPECT_EQ(ReviveScreen::Instance(), nullptr);
    // The panel object outlives its showing, so its buttons can still be clicked while it is
    // hidden.
    screen.SkipBtn->click();
    screen.RetryBtn->click();
    // Outlasts the delay of skip, so a move queued by the stray click would have happened by now.
    Run(1.0f);
    EXPECT_EQ(gm->Data.User.Level, kLevel);
    // The one opening is the direct call above. A working retry would have made it 2.
    EXPECT_EQ(mainShows, 1);
}

}  // namespace
