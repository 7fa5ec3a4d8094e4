/*
 * Exercises the victory screen from opening to the move to the next level: the reward shown, the
 * single and triple claims, their refusals and the coin animation. The reward works out as 100
 * coins plus 10 per kill, and the triple claim pays three times that. A claim pays inside the
 * click, whereas the level advances about two seconds later, so tests click, check the money, then
 * run frames before checking the level. The single claim button appears three seconds after
 * opening, which is why many tests run 3.1 s first.
 */
#include "screens/VictoryScreen.hpp"

#include <gtest/gtest.h>

#include "ResultScreenFixture.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/GreyscaleEffect.hpp"
#include "runtime/ui/Label.hpp"
#include "screens/CoinAnimation.hpp"

namespace {

class VictoryScreenTest : public ResultScreenFixture {
protected:
    VictoryScreen& Open(int32_t kills) {
        // The screen is reached through its static instance, which Show has to have set by the
        // time it returns.
        VictoryScreen::Show(kills);
        VictoryScreen* screen = VictoryScreen::Instance();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
};

TEST_F(VictoryScreenTest, PaysTheRewardOnceAndMovesOnToTheNextLevel) {
    struct Case {
        const char* name;
        int32_t kills;
        bool triple;
        int32_t shown;  // the reward on the card
        int32_t paid;
    };
    // Five kills give 100 + 5 * 10 = 150. When tripled, the card still shows 150 while 450 is
    // paid.
    const Case cases[] = {
        {"no kills", 0, false, 100, 100},
        {"five kills", 5, false, 150, 150},
        {"seven kills", 7, false, 170, 170},
        {"five kills, tripled", 5, true, 150, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Level and money are put back for each case, because the case before has raised both.
        gm->Data.User.Level = kLevel;
        gm->Data.User.Money = kMoney;
        // The event log carries over between cases, so the test compares the growth in this count
        // and not its total.
        const int triples = Count("claim_x3");
        VictoryScreen& screen = Open(c.kills);
        EXPECT_EQ(screen.rewardLb->text(), std::to_string(c.shown));
        EXPECT_EQ(screen.tripleRewardLb->text(), std::to_string(c.shown * 3));
        EXPECT_EQ(screen.myGoldLb->text(), "250");
        EXPECT_EQ(screen.levelLb->text(), "Level 7");
        // Passes the three-second mark so that the single claim button is out before it is
        // clicked.
        Run(3.1f);
        (c.triple ? screen.claimTripleBtn : screen.claimBtn)->click();
        EXPECT_EQ(gm->Data.User.Money, kMoney + c.paid);
        EXPECT_EQ(Stored().User.Money, kMoney + c.paid);
        EXPECT_EQ(Count("claim_x3") - triples, c.triple ? 1 : 0);
        EXPECT_EQ(gm->Data.User.Level, kLevel);
        Run(2.1f);
        EXPECT_EQ(gm->Data.User.Level, kLevel + 1);
        // Two more seconds show that the level advances once per claim and does not keep climbing.
        Run(2.0f);
        EXPECT_EQ(gm->Data.User.Level, kLevel + 1);
    }
}

TEST_F(VictoryScreenTest, SingleClaimShowsUpAfterThreeSecondsUnlessAClaimCameFirst) {
    VictoryScreen& screen = Open(2);
    EXPECT_FALSE(Shown(screen.claimBtn));
    EXPECT_TRUE(Shown(screen.claimTripleBtn));
    // 2.95 s is just short of the three-second mark, and the further 0.1 s brings it to 3.05 s,
    // just past it.
    Run(2.95f);
    EXPECT_FALSE(Shown(screen.claimBtn));
    Run(0.1f);
    EXPECT_TRUE(Shown(screen.claimBtn));

    // Opens again over the open screen. The reference from the first Open is used below, so this
    // relies on Show reusing the same screen object.
    Open(2);
    Run(1.0f);
    screen.claimTripleBtn->click();
    // 1.0 + 2.5 = 3.5 s after reopening, so the button's time has passed and only the claim can
    // have kept it hidden.
    Run(2.5f);
    EXPECT_FALSE(Shown(screen.claimBtn));
}

TEST_F(VictoryScreenTest, PressingBothClaimsPaysOnlyTheFirst) {
    struct Case {
        const char* name;
        bool tripleFirst;
        int32_t paid;
    };
    // Two kills are worth 120, or 360 tripled. Whichever button comes first decides the amount.
    for (const Case& c : {Case{"triple, then single", true, 360}, Case{"single, then triple", false, 120}}) {
        SCOPED_TRACE(c.name);
        gm->Data.User.Money = kMoney;
        const int triples = Count("claim_x3");
        VictoryScreen& screen = Open(2);
        Run(3.1f);
        rt::Button* first = c.tripleFirst ? screen.claimTripleBtn : screen.claimBtn;
        rt::Button* second = c.tripleFirst ? screen.claimBtn : screen.claimTripleBtn;
        first->click();
        second->click();
        // The button that did pay is pressed again too, so a claim has to be spent for both
        // buttons and not just for the other one.
        first->click();
        EXPECT_EQ(gm->Data.User.Money, kMoney + c.paid);
        EXPECT_EQ(Count("claim_x3") - triples, c.tripleFirst ? 1 : 0);
        Run(2.5f);
        EXPECT_EQ(gm->Data.User.Money, kMoney + c.paid);
    }
}

TEST_F(VictoryScreenTest, CoinsFlyIntoTheBalanceWhichCountsUpBeforeTheNextLevelOpens) {
    VictoryScreen& screen = Open(5);
    // Taken after opening, so the pulse given by the opening screen stays out of the difference.
    const int pulses = runtime().haptics().count();
    screen.claimTripleBtn->click();
    // The checks follow one timeline from the click: at 0.6 s coins are in the air and the balance
    // still stands at 250, at 1.1 s it is counting, at 1.5 s it has reached 250 + 450 = 700, and
    // at 2.0 s the next level is set.
    Run(0.6f);
    EXPECT_EQ(screen.rewardLb->text(), "");
    EXPECT_EQ(screen.myGoldLb->text(), "250");
    EXPECT_GT(screen.coinAnimation->CoinsInFlight(), 0);
    Run(0.5f);
    const int counting = std::stoi(screen.myGoldLb->text());
    EXPECT_GT(counting, kMoney);
    EXPECT_LT(counting, kMoney + 450);
    Run(0.4f);
    EXPECT_EQ(screen.myGoldLb->text(), "700");
    EXPECT_EQ(gm->Data.User.Level, kLevel);
    Run(0.5f);
    EXPECT_EQ(gm->Data.User.Level, kLevel + 1);
    EXPECT_EQ(screen.coinAnimation->CoinsInFlight(), 0);
    // The claim's own pulse and one light pulse per arriving coin.
    EXPECT_EQ(runtime().haptics().count() - pulses, 1 + VictoryScreen::kCoinsToFly);
}

// Offline the triple claim, a rewarded offer, is refused and can be repeated; the single claim
// has nothing behind it and pays.
TEST_F(VictoryScreenTest, WithoutNetworkOnlyTheTripleClaimIsRefused) {
    VictoryScreen& screen = Open(5);
    // Brings the single claim button out while still online, so that only the claims themselves
    // run offline.
    Run(3.1f);
    SetOffline(true);
    screen.claimTripleBtn->click();
    // The refusal leaves the claim unspent and the reward untripled, which is what lets the single
    // claim below pay 150 and not 450.
    EXPECT_FALSE(screen.gotReward);
    EXPECT_EQ(screen.rewardGold, 150);
    EXPECT_EQ(gm->Data.User.Money, kMoney);
    EXPECT_EQ(Count("claim_x3"), 0);
    ASSERT_NE(gui->GetTopPopup(), nullptr);  // the player is told why nothing happened
    EXPECT_EQ(gui->GetTopPopup()->GetID(), UI_PANEL::PopupNoInternet);
    // Longer than a paid claim needs to advance the level, so the refused press has not started
    // that move either.
    Run(3.0f);
    EXPECT_EQ(gm->Data.User.Level, kLevel);
    screen.claimBtn->click();
    EXPECT_EQ(gm->Data.User.Money, kMoney + 150);
    EXPECT_EQ(Stored().User.Money, kMoney + 150);
    Run(2.5f);
    EXPECT_EQ(gm->Data.User.Level, kLevel + 1) << "a won level is claimed and left offline";
}

TEST_F(VictoryScreenTest, TheSingleClaimIsLabelledWithWhatItPays) {
    struct Case {
        int32_t kills;
        const char* label;
    };
    for (const Case& c : {Case{0, "CLAIM 100"}, Case{1, "CLAIM 110"}, Case{7, "CLAIM 170"}}) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Open(c.kills).claimLb->text(), c.label);
        // Leaves the screen between cases, so each label comes from a newly opened one.
        gui->ShowMainScreen();
    }
}

TEST_F(VictoryScreenTest, AfterAClaimBothButtonsAreGreyAndStopAnsweringAtOnce) {
    for (bool triple : {false, true}) {
        SCOPED_TRACE(triple ? "triple" : "single");
        gm->Data.User.Money = kMoney;
        VictoryScreen& screen = Open(1);
        Run(3.1f);
        EXPECT_TRUE(screen.claimBtn->isInteractable());
        (triple ? screen.claimTripleBtn : screen.claimBtn)->click();
        // A single frame is all the time the buttons get to turn grey and stop answering.
        Run(1.0f / 60.0f);
        for (rt::Button* button : {screen.claimBtn, screen.claimTripleBtn}) {
            EXPECT_FALSE(button->isInteractable());
            const auto* grey = button->gameObject().getComponent<rt::GreyscaleEffect>();
            ASSERT_NE(grey, nullptr);
            EXPECT_TRUE(grey->enabled());
        }
        Run(2.5f);
    }
}

// The triple claim is on at most one victory in three; in between it shows grey with its wait
// and says so when pressed, and the single claim still pays.
TEST_F(VictoryScreenTest, TheTripleClaimWaitsTwoWinsAfterItIsTaken) {
    struct Case {
        bool offered;
        const char* caption;
    };
    // Each row is one victory in sequence, so their order matters: the offer is taken on the
    // first, counts down over the next two and is back on the fourth.
    const Case cases[] = {{true, "CLAIM x3"}, {false, "READY IN 2 WINS"}, {false, "READY NEXT WIN"}, {true, "CLAIM x3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        gm->Data.User.Money = kMoney;
        VictoryScreen& screen = Open(1);
        EXPECT_EQ(screen.claimTripleLb->text(), c.caption);
        EXPECT_EQ(screen.claimTripleBtn->gameObject().getComponent<rt::GreyscaleEffect>()->enabled(), !c.offered);
        screen.claimTripleBtn->click();
        if (c.offered) {
            // One kill is worth 110, and 3 * 110 = 330.
            EXPECT_EQ(gm->Data.User.Money, kMoney + 330);
        } else {
            EXPECT_EQ(gm->Data.User.Money, kMoney);
            ASSERT_NE(gui->GetTopPopup(), nullptr);
            EXPECT_EQ(gui->GetTopPopup()->GetID(), UI_PANEL::PopupWarning);
            // The refused press did not spend the claim, so once the single button is out it still
            // pays its 110.
            Run(3.1f);
            screen.claimBtn->click();
            EXPECT_EQ(gm->Data.User.Money, kMoney + 110);
        }
        Run(2.5f);
    }
}

TEST_F(VictoryScreenTest, LogsTheLevelWonAndPulsesOnOpeningAndOnTheClaim) {
    VictoryScreen& screen = Open(0);
    EXPECT_EQ(Count("win_level level=7"), 1);
    EXPECT_EQ(runtime().haptics().last(), rt::HapticStyle::Success);
    Run(3.1f);
    screen.claimBtn->click();
    // Read straight after the click, before the arriving coins add light pulses that would replace
    // it as the last one.
    EXPECT_EQ(runtime().haptics().last(), rt::HapticStyle::SoftImpact);
    Run(2.5f);
    // The level has moved on by now, yet the event carries 7, the level that was won.
    EXPECT_EQ(Count("level_pass level=7"), 1);
}

TEST_F(VictoryScreenTest, ReopeningStartsOverFromTheUntripledReward) {
    VictoryScreen& screen = Open(5);
    screen.claimTripleBtn->click();
    EXPECT_EQ(screen.rewardGold, 450);
    Run(2.5f);
    // The first claim left 450 in rewardGold and the claim spent. Opening has to reset both, or a
    // tripled sum could be paid or tripled again.
    Open(5);
    EXPECT_EQ(screen.rewardGold, 150);
    EXPECT_FALSE(screen.gotReward);
    EXPECT_FALSE(Shown(screen.claimBtn));
    EXPECT_EQ(screen.rewardLb->text(), "150");
}

TEST_F(VictoryScreenTest, ClosingTheScreenClearsItsInstanceAndTheResultStaysRecorded) {
    Open(4);
    // The result is already recorded when Show returns; no frame has been stepped.
    ASSERT_TRUE(LastMatchResult());
    EXPECT_TRUE(LastMatchResult()->victory);
    EXPECT_EQ(LastMatchResult()->killCount, 4);
    gui->ShowMainScreen();
    EXPECT_EQ(VictoryScreen::Instance(), nullptr);
}

}  // namespace
