/*
 * Runs the shop popup through browsing, buying a random skin, taking the bonus and closing. Each
 * test starts a game with a given balance and set of owned skins, opens the shop and presses its
 * buttons. A paid unlock takes the money, picks the skin and saves both inside the press; the
 * highlight then rolls over the locked cells and the reward panel opens. From the press until OK
 * the shop is busy: the unlock and bonus buttons do not answer and the tab cannot change. The
 * bonus gives a free roll on the first tab and coins on the others tested, and each offer then
 * waits out a cooldown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ShopFixture.hpp"
#include "runtime/Transform.hpp"
#include "runtime/ui/GreyscaleEffect.hpp"
#include "runtime/ui/Label.hpp"
#include "screens/CoinAnimation.hpp"
#include "screens/ShopReward.hpp"

namespace {

using PopupShopTest = ShopFixture;

// The last analytics event logged; an empty one when none was.
RecordedEvent LastEvent(const AnalyticsRecorder& analytics) {
    const auto& events = analytics.Events();
    return events.empty() ? RecordedEvent{} : events.back();
}

// The candidates' highlight, frame by frame, with repeats of the same step collapsed.
std::vector<int> WatchRoll(rt::Runtime& runtime, Tab& tab, const std::vector<ShopButton*>& candidates, float seconds) {
    // Holds indexes into the candidates, not skin numbers. Since repeats collapse, a roll that
    // stayed on one skin for two steps would come out shorter here.
    std::vector<int> steps;
    const int frames = static_cast<int>(seconds * 60.0f);
    // The loop includes frame 0, so the highlight set by the press itself is sampled before time
    // moves on.
    for (int frame = 0; frame <= frames; ++frame) {
        int lit = -1;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (candidates[i]->outline->activeSelf()) {
                // The scan goes on after the first hit precisely so that a second lit cell is
                // noticed.
                EXPECT_EQ(lit, -1) << "two highlights at frame " << frame;
                lit = static_cast<int>(i);
            }
        }
        if (lit >= 0 && (steps.empty() || steps.back() != lit)) steps.push_back(lit);
        // Tested after sampling, so the highlight that the roll ends on is still recorded. If the
        // roll never ends, the loop stops at the time limit and returns what it saw.
        if (tab.ActionAllowed()) break;
        runtime.step(1.0f / 60.0f);
    }
    return steps;
}

TEST_F(PopupShopTest, OpeningShowsTheFirstTabPoppingInAndTellsTheCharacter) {
    Start(1250, {});
    SignalCounter opened;
    hub->OnOpenShop.Subscribe(&opened, &SignalCounter::Heard);
    const int pulses = Haptics();
    PopupShop& shop = Open();

    EXPECT_EQ(Haptics() - pulses, 2);  // one per tab selection: none, then the first
    EXPECT_EQ(opened.calls, 1);
    EXPECT_FALSE(shop.reward->coinAnimation->updateCoin);
    EXPECT_FALSE(shop.reward->gameObject().activeSelf());
    EXPECT_EQ(shop.CurrentTab(), 0);
    EXPECT_EQ(shop.money->text(), "1,250");
    EXPECT_EQ(shop.unlockPrice->text(), "300");
    EXPECT_EQ(shop.addMoneyText->text(), "+300");
    // The first tab offers a free unlock as its bonus, so the unlock caption shows there and the
    // coin amount stays hidden.
    EXPECT_TRUE(shop.bonusUnlockText->activeSelf());
    EXPECT_FALSE(shop.addMoney->activeSelf());
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(TabAt(shop, t).content->activeSelf(), t == 0) << "tab " << t;
        EXPECT_EQ(TabAt(shop, t).labelFocus->activeSelf(), t == 0) << "tab " << t;
    }
    // The cells pop in 0.08 s apart: after 0.05 s only the first has started.
    Run(0.05f);
    EXPECT_GT(CellAt(shop, 0, 0).transform().localScale().x, 0.0f);
    EXPECT_EQ(CellAt(shop, 0, 1).transform().localScale().x, 0.0f);
    // Tapping the shown tab's header again while its cells pop in lets them all arrive.
    Run(0.1f);
    ASSERT_TRUE(Press(*TabAt(shop, 0).getComponent<rt::Button>()));
    // The sixth cell starts 5 * 0.08 = 0.4 s after the first, so a second leaves time for the
    // whole row even if the tap started it over.
    Run(1.0f);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(CellAt(shop, 0, i).transform().localScale().x, 1.0f) << "cell " << i;
    // Locked skins carry the lock cover, the owned DEFAULT does not; the equipped DEFAULT is framed.
    EXPECT_FALSE(Locked(CellAt(shop, 0, 0)));
    EXPECT_TRUE(Locked(CellAt(shop, 0, 1)));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Outlined(CellAt(shop, 0, i)), i == 0) << "cell " << i;
}

TEST_F(PopupShopTest, UnlockButtonNeedsTheTabPriceAndALockedSkin) {
    struct Case {
        const char* what;
        int32_t money;
        int tab;
        bool allOwned;
        bool usable;
    };
    // The price is 300 on the first tab and 600 on the second, and having exactly the price is
    // enough. The last case shows that money alone does not enable the button.
    const Case cases[] = {
        {"exactly the price", 300, 0, false, true},
        {"one coin short", 299, 0, false, false},
        {"second tab costs more", 599, 1, false, false},
        {"second tab affordable", 600, 1, false, true},
        {"rich but nothing left to unlock", 5000, 2, true, false},
    };
    for (const Case& c : cases) {
        Start(c.money, {});
        // Has to come after Start, which sets up the player's data, and before Open, so that the
        // shop opens with nothing left to unlock.
        if (c.allOwned) gm->Data.User.SkinStatus.assign(kSkinCount, 1);
        PopupShop& shop = Open();
        shop.SelectTab(c.tab);
        EXPECT_EQ(shop.unlockButton->isInteractable(), c.usable) << c.what;
        // The grey look is the opposite of usable here, where no roll or reward is under way.
        EXPECT_EQ(shop.grayScaleEffects.front()->enabled(), !c.usable) << c.what;
        EXPECT_TRUE(shop.bonusButton->isInteractable()) << c.what;
        const int32_t before = gm->Data.User.Money;
        shop.UnlockRandom();  // even a direct call pays nothing it cannot buy
        if (!c.usable) {
            EXPECT_EQ(gm->Data.User.Money, before) << c.what;
            // A refused call must not leave the shop busy, or the player could no longer change
            // tabs.
            EXPECT_TRUE(shop.TabSelectAllowed()) << c.what;
        }
        shop.Close();
        Run(0.5f);
    }
}

TEST_F(PopupShopTest, RollAmongThreeLockedSkinsMakesTwentyTwoStepsAndEndsOnALockedOne) {
    // The winner is random, so the whole sequence is repeated to meet different outcomes.
    for (int round = 0; round < 4; ++round) {
        // Tab 1 holds skins 6..11; 6, 8 and 10 stay locked.
        Start(1000, {7, 9, 11});
        PopupShop& shop = Open();
        shop.SelectTab(1);
        Tab& tab = TabAt(shop, 1);
        // The cells of tab 1 start at skin 6, so cells 0, 2 and 4 are the locked skins 6, 8 and
        // 10.
        const std::vector<ShopButton*> candidates{&CellAt(shop, 1, 0), &CellAt(shop, 1, 2), &CellAt(shop, 1, 4)};
        ASSERT_TRUE(Press(*shop.unlockButton));

        // Paid and recorded before the roll is shown: a crash now keeps both.
        EXPECT_EQ(gm->Data.User.Money, 400);
        EXPECT_EQ(shop.money->text(), "400");
        // The winner is known as soon as the press returns. The roll only leads up to it, as the
        // check on the last step confirms.
        ASSERT_NE(tab.unlockItem, nullptr);
        const SKIN won = tab.unlockItem->skinConfig.ID;
        EXPECT_TRUE(won == SKIN::RED_GUY || won == SKIN::GWEN_SPIDER || won == SKIN::HOMECOMING_SPIDER);
        const GameData saved = Saved();
        EXPECT_EQ(saved.User.Money, 400);
        EXPECT_EQ(saved.User.SkinStatus[static_cast<std::size_t>(won)], 1);
        EXPECT_NE(TraceText().find("\"event\":\"skin_unlock\",\"skin\":\"" + std::string(SkinName(won)) + "\",\"tab\":1"),
                  std::string::npos);
        const RecordedEvent logged = LastEvent(analytics);
        EXPECT_EQ(logged.name, "unlock_random_skin");
        EXPECT_EQ(logged.parameter, "rarity");
        // The value logged as rarity is the tab's index, here 1.
        EXPECT_EQ(logged.value, "1");

        // Rolling: nothing else can be started or selected.
        EXPECT_FALSE(shop.unlockButton->isInteractable());
        EXPECT_FALSE(shop.bonusButton->isInteractable());
        shop.SelectTab(0);
        EXPECT_EQ(shop.CurrentTab(), 1);
        const SKIN worn = gm->Data.User.CurrentSkin;
        // Cell 1 is skin 7, which is owned and could normally be put on with a tap; during the
        // roll the tap changes nothing.
        Press(*CellAt(shop, 1, 1).button);
        EXPECT_EQ(gm->Data.User.CurrentSkin, worn);

        const double started = runtime().time().time;
        // Four seconds is only a ceiling. WatchRoll returns as soon as the tab allows actions
        // again, so the time measured around it is the length of the roll.
        const std::vector<int> steps = WatchRoll(runtime(), tab, candidates, 4.0f);
        const double took = runtime().time().time - started;
        // An ASSERT because the checks below read the first and last steps, which an empty list
        // does not have.
        ASSERT_EQ(steps.size(), 22u);
        EXPECT_NE(steps.front(), 0);  // never the first locked skin first
        for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_NE(steps[i], steps[i - 1]);
        EXPECT_EQ(candidates[static_cast<std::size_t>(steps.back())], tab.unlockItem);
        EXPECT_GT(took, 2.7);
        EXPECT_LT(took, 3.2);
        EXPECT_TRUE(tab.ActionAllowed());
        // The tab is done rolling, but the shop stays locked until OK; the two flags cover
        // different stretches of the same purchase.
        EXPECT_FALSE(shop.TabSelectAllowed());  // until the reward is claimed
        Run(0.5f);
        ASSERT_TRUE(Press(*shop.reward->okButton));
        // The unlock only made the skin owned. Putting it on and lifting the lock cover wait for
        // OK.
        EXPECT_EQ(gm->Data.User.CurrentSkin, won);
        EXPECT_FALSE(Locked(*tab.unlockItem));
        EXPECT_TRUE(shop.TabSelectAllowed());
        shop.Close();
        Run(0.5f);
    }
}

TEST_F(PopupShopTest, SingleLockedSkinIsChosenAtOnceWithoutRollPulses) {
    // The DEFAULT skin is owned from the start, so 1 to 4 leave skin 5 alone, and 300 coins are
    // exactly the price.
    Start(300, {1, 2, 3, 4});  // tab 0: only skin 5 is locked
    PopupShop& shop = Open();
    ASSERT_TRUE(shop.unlockButton->isInteractable());
    const int pulses = Haptics();
    ASSERT_TRUE(Press(*shop.unlockButton));
    EXPECT_EQ(Haptics() - pulses, 1);  // the final pulse only
    EXPECT_EQ(runtime().haptics().last(), rt::HapticStyle::Success);
    EXPECT_EQ(gm->Data.User.Money, 0);
    EXPECT_EQ(Saved().User.Money, 0);
    EXPECT_TRUE(Outlined(CellAt(shop, 0, 5)));
    // With one candidate there is nothing to roll over, so the winner is framed and the tab is
    // free again without a single frame being stepped.
    EXPECT_EQ(TabAt(shop, 0).unlockItem, &CellAt(shop, 0, 5));
    EXPECT_TRUE(TabAt(shop, 0).ActionAllowed());

    // The reward presents the skin in the first tab's frame; OK makes it worn.
    ShopReward& reward = *shop.reward;
    ASSERT_TRUE(reward.gameObject().activeSelf());
    EXPECT_TRUE(reward.item->gameObject().activeSelf());
    EXPECT_FALSE(reward.coin->activeSelf());
    EXPECT_EQ(reward.itemIcon->sprite, CellAt(shop, 0, 5).icon->sprite);
    SignalCounter changed;
    // Subscribed after the purchase, so the one call counted below comes from OK.
    hub->OnChangeSkin.Subscribe(&changed, &SignalCounter::Heard);
    Run(0.5f);
    ASSERT_TRUE(Press(*reward.okButton));
    EXPECT_EQ(changed.calls, 1);
    EXPECT_EQ(gm->Data.User.CurrentSkin, SKIN::VEST);
    EXPECT_EQ(Saved().User.CurrentSkin, SKIN::VEST);
    EXPECT_FALSE(Locked(CellAt(shop, 0, 5)));
    EXPECT_TRUE(shop.TabSelectAllowed());
    EXPECT_FALSE(shop.unlockButton->isInteractable());  // nothing left, and no coins
    EXPECT_TRUE(shop.bonusButton->isInteractable());
    Run(0.6f);
    EXPECT_FALSE(reward.gameObject().activeSelf());
}

TEST_F(PopupShopTest, BonusOnAnotherTabPaysTheFirstTabsPriceOnOk) {
    Start(250, {});
    PopupShop& shop = Open();
    // On the second tab the caption switches from the free unlock to the coin amount.
    shop.SelectTab(1);
    EXPECT_TRUE(shop.addMoney->activeSelf());
    EXPECT_FALSE(shop.bonusUnlockText->activeSelf());
    ASSERT_TRUE(Press(*shop.bonusButton));
    ShopReward& reward = *shop.reward;
    ASSERT_TRUE(reward.gameObject().activeSelf());
    EXPECT_TRUE(reward.coin->activeSelf());
    EXPECT_FALSE(reward.item->gameObject().activeSelf());
    // The bonus is the first tab's price of 300, even though the open tab charges 600.
    EXPECT_EQ(reward.coinAnimation->rewardCoinTxt->text(), "300");
    EXPECT_EQ(gm->Data.User.Money, 250);  // nothing paid before OK
    EXPECT_FALSE(shop.TabSelectAllowed());
    EXPECT_FALSE(shop.unlockButton->isInteractable());
    const RecordedEvent logged = LastEvent(analytics);
    EXPECT_EQ(logged.name, "watch_ads_to_claim_money");
    EXPECT_EQ(logged.parameter, "");
    Run(0.5f);
    ASSERT_TRUE(Press(*reward.okButton));
    // 250 + 300 = 550, paid and saved within the press, while the label needs the frames run below
    // to catch up.
    EXPECT_EQ(gm->Data.User.Money, 550);
    EXPECT_EQ(Saved().User.Money, 550);
    EXPECT_NE(TraceText().find("\"event\":\"coins\",\"amount\":300,\"balance\":550,\"reason\":\"bonus\""),
              std::string::npos);
    EXPECT_TRUE(shop.TabSelectAllowed());
    EXPECT_FALSE(shop.unlockButton->isInteractable());  // 550 < 600
    // The balance counts up to the new amount on the shop's own label.
    Run(2.0f);
    EXPECT_EQ(shop.money->text(), "550");
    // The reward is spent, so a late second press on OK adds nothing.
    Press(*reward.okButton);
    EXPECT_EQ(gm->Data.User.Money, 550);
}

TEST_F(PopupShopTest, BonusOnTheFirstTabRollsForFree) {
    // 50 coins are far below the price of 300, so the roll can only have come from the bonus.
    Start(50, {});
    PopupShop& shop = Open();
    ASSERT_TRUE(Press(*shop.bonusButton));
    EXPECT_EQ(gm->Data.User.Money, 50);
    EXPECT_FALSE(TabAt(shop, 0).ActionAllowed());
    const SKIN won = TabAt(shop, 0).unlockItem->skinConfig.ID;
    // As with a paid roll, the skin is stored as owned before the roll has been shown.
    EXPECT_EQ(Saved().User.SkinStatus[static_cast<std::size_t>(won)], 1);
    const auto& events = analytics.Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "unlock_random_skin_ads");
    EXPECT_EQ(events.back().parameter, "rarity");
    EXPECT_EQ(events.back().value, "0");
}

TEST_F(PopupShopTest, WhileARollOrRewardIsUnderWayTheButtonsStopAnsweringAndKeepTheirGreyLook) {
    struct Case {
        const char* what;
        int32_t money;
        int tab;
        bool bonus;  // the bonus button, else the unlock button
        bool grey;   // as the last refresh found the unlock button
    };
    // Grey follows money against the open tab's price after the press: 1000 - 300 = 700 still
    // covers 300, 500 - 300 = 200 does not, and a free roll leaves the balance alone. In the last
    // row 1000 covers the second tab's 600.
    const Case cases[] = {
        {"paid roll, still affordable after paying", 1000, 0, false, false},
        {"paid roll, the rest is short of the price", 500, 0, false, true},
        {"free roll while affordable", 1000, 0, true, false},
        {"free roll while short", 50, 0, true, true},
        {"coin bonus while affordable", 1000, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.money, {});
        PopupShop& shop = Open();
        shop.SelectTab(c.tab);
        ASSERT_TRUE(Press(c.bonus ? *shop.bonusButton : *shop.unlockButton));
        // Both buttons stop answering in each case, whether or not they look grey, so the look
        // must not be read as a sign that a press would work.
        EXPECT_FALSE(shop.unlockButton->isInteractable());
        EXPECT_FALSE(shop.bonusButton->isInteractable());
        EXPECT_EQ(shop.grayScaleEffects.front()->enabled(), c.grey);
        shop.Close();
        Run(0.5f);
    }
}

TEST_F(PopupShopTest, EverySkinOwnedLeavesTheShopBrowsing) {
    Start(5000, {});
    gm->Data.User.SkinStatus.assign(kSkinCount, 1);
    PopupShop& shop = Open();
    for (int t = 0; t < 3; ++t) EXPECT_FALSE(TabAt(shop, t).HasItemToUnlock());
    EXPECT_FALSE(shop.unlockButton->isInteractable());
    // The press itself is accepted, but with no locked skin no roll starts, so the shop must not
    // be left waiting for a reward that will not come.
    ASSERT_TRUE(Press(*shop.bonusButton));  // tab 0: a free roll with nothing to roll for
    EXPECT_TRUE(shop.TabSelectAllowed());
    EXPECT_TRUE(TabAt(shop, 0).ActionAllowed());
    EXPECT_EQ(gm->Data.User.Money, 5000);
    shop.SelectTab(2);
    EXPECT_EQ(shop.CurrentTab(), 2);
}

TEST_F(PopupShopTest, TappingAnOwnedSkinEquipsAndSavesItTappingALockedOneDoesNothing) {
    Start(0, {8});
    PopupShop& shop = Open();
    shop.SelectTab(1);
    SignalCounter changed;
    hub->OnChangeSkin.Subscribe(&changed, &SignalCounter::Heard);
    ShopButton& owned = CellAt(shop, 1, 2);  // skin 8
    // The second tap is on the skin already worn. It still sends the change signal, so listeners
    // have to accept a change to the same skin.
    for (int tap = 1; tap <= 2; ++tap) {
        ASSERT_TRUE(Press(*owned.button));
        EXPECT_EQ(changed.calls, tap);
        EXPECT_TRUE(Outlined(owned));
        EXPECT_EQ(gm->Data.User.CurrentSkin, SKIN::GWEN_SPIDER);
        EXPECT_EQ(Saved().User.CurrentSkin, SKIN::GWEN_SPIDER);
    }
    ShopButton& locked = CellAt(shop, 1, 0);
    // Only the effects of the tap are checked: no signal, no outline and no change of the worn
    // skin.
    Press(*locked.button);
    EXPECT_EQ(changed.calls, 2);
    EXPECT_FALSE(Outlined(locked));
    EXPECT_TRUE(Outlined(owned));
    EXPECT_EQ(gm->Data.User.CurrentSkin, SKIN::GWEN_SPIDER);
    // Another tab drops the outline and frames nothing (the equipped skin is not on it);
    // coming back frames the equipped skin again.
    shop.SelectTab(0);
    EXPECT_FALSE(Outlined(owned));
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Outlined(CellAt(shop, 0, i))) << "cell " << i;
    shop.SelectTab(1);
    Run(1.0f);
    EXPECT_TRUE(Outlined(owned));
    EXPECT_FALSE(Outlined(locked));
}

TEST_F(PopupShopTest, ClosingRestoresTimeAndTellsTheCharacter) {
    Start(0, {});
    SignalCounter closed;
    hub->OnCloseShop.Subscribe(&closed, &SignalCounter::Heard);
    PopupShop& shop = Open();
    // A scale other than 1 is set on purpose, so that the check after Close shows it being put
    // back and not just left alone.
    runtime().time().timeScale = 0.5f;
    shop.Close();
    EXPECT_FLOAT_EQ(runtime().time().timeScale, 1.0f);
    EXPECT_EQ(closed.calls, 1);
    // The instance is gone as soon as Close returns, without a frame in between.
    EXPECT_EQ(PopupShop::Instance(), nullptr);
}

TEST_F(PopupShopTest, ARollCutShortByClosingKeepsItsSkinAndLeavesTheShopUsable) {
    Start(700, {});
    PopupShop& shop = Open();
    ASSERT_TRUE(Press(*shop.unlockButton));
    const SKIN won = TabAt(shop, 0).unlockItem->skinConfig.ID;
    // Half a second is well inside a roll of several steps, so the close interrupts it before any
    // reward is shown.
    Run(0.5f);
    shop.Close();
    Run(1.0f);
    // 700 - 300 = 400. The purchase was saved inside the press, so closing has nothing to undo or
    // complete.
    EXPECT_EQ(Saved().User.Money, 400);
    EXPECT_EQ(Saved().User.SkinStatus[static_cast<std::size_t>(won)], 1);

    PopupShop& again = Open();
    // The first tab holds skins 0 to 5, so there the skin number is also the cell index.
    EXPECT_FALSE(Locked(CellAt(again, 0, static_cast<int>(won))));
    ASSERT_TRUE(again.unlockButton->isInteractable());
    ASSERT_TRUE(Press(*again.unlockButton));
    EXPECT_EQ(gm->Data.User.Money, 100);
    // The first winner is owned now and no longer a candidate. The second purchase brings 400 down
    // to 100.
    EXPECT_NE(TabAt(again, 0).unlockItem->skinConfig.ID, won);
}

}  // namespace

namespace {

// The bonus button's rewarded offers are rationed: taken once, each waits for its cooldown in
// seconds of play, grey with the time left, and a press meanwhile says so and pays nothing.
TEST_F(PopupShopTest, TheBonusOffersWaitForTheirCooldownAfterATake) {
    struct Case {
        const char* what;
        int tab;
        RewardOffer offer;
    };
    const Case cases[] = {
        {"coin bonus", 1, RewardOffer::CoinBonus},
        {"free roll", 0, RewardOffer::FreeRoll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with its offer untaken, so the two offers are tested apart from each
        // other.
        Start(250, {});
        PopupShop& shop = Open();
        shop.SelectTab(c.tab);
        const int32_t before = gm->Data.User.Money;
        int paid = 0;
        // Four presses within a minute, each OK pressed as soon as the reward shows.
        for (int press = 0; press < 4; ++press) {
            // An accepted press alone proves nothing, since a waiting offer answers with a
            // warning. It counts as taken only if the shop also became busy.
            const bool took = Press(*shop.bonusButton) && !shop.TabSelectAllowed();
            if (took) ++paid;
            // Longer than a full roll, which takes up to about 3.2 s, so after a free roll the
            // reward is already there to be claimed.
            Run(4.0f);
            if (shop.reward->Claimable()) Press(*shop.reward->okButton);
            Run(8.0f);
            // Clears the warning raised by a refused press, so that the next pass finds the shop
            // on top again. One pass runs 4 + 8 + 1 = 13 s, and four come to 52 s.
            if (gui->GetTopPopup() != &shop) gui->DismissTopPopup();
            Run(1.0f);
        }
        EXPECT_EQ(paid, 1);
        // The free roll hands out a skin, so only the coin bonus has an amount to check.
        if (c.offer == RewardOffer::CoinBonus) {
            EXPECT_EQ(gm->Data.User.Money, before + 300) << "the coin bonus paid once";
        }
        EXPECT_TRUE(shop.bonusWaitText->gameObject().activeSelf());
        EXPECT_FALSE(shop.addMoney->activeSelf());
        EXPECT_TRUE(shop.bonusButton->isInteractable()) << "a waiting offer still answers, to say it waits";
        EXPECT_TRUE(shop.bonusButton->gameObject().getComponent<rt::GreyscaleEffect>()->enabled());
        Press(*shop.bonusButton);
        ASSERT_NE(gui->GetTopPopup(), nullptr);
        EXPECT_EQ(gui->GetTopPopup()->GetID(), UI_PANEL::PopupWarning);
        gui->DismissTopPopup();
        Run(0.5f);

        // The wait counts down in play seconds and survives a restart of the gate from storage.
        gm->Rewards.AdvancePlay(gm->Rewards.SecondsLeft(c.offer) - 61.0f);
        // All but 61 s of the wait has been played off by now. Saving has to come before the
        // second gate loads, because that gate knows the wait only from the preferences.
        Database::SaveData();
        std::ostringstream err;
        RewardGate restarted;
        // The rules are handed over separately, as they are not taken from the saved state here.
        restarted.rules = gm->Rewards.rules;
        restarted.Load(runtime().preferences(), err);
        EXPECT_EQ(err.str(), "");
        // 61 s reads as one minute and one second.
        EXPECT_EQ(restarted.WaitText(c.offer), "READY IN 1:01");
        shop.Close();
        Run(0.5f);
    }
}

TEST_F(PopupShopTest, OfflineTheBonusSaysSoAndPaysNothing) {
    Start(250, {});
    PopupShop& shop = Open();
    shop.SelectTab(1);
    runtime().network().forceOffline(true);
    // The press is accepted, because the button stays active offline and explains itself through a
    // popup.
    ASSERT_TRUE(Press(*shop.bonusButton));
    ASSERT_NE(gui->GetTopPopup(), nullptr);
    EXPECT_EQ(gui->GetTopPopup()->GetID(), UI_PANEL::PopupNoInternet);
    EXPECT_TRUE(gm->Rewards.Available(RewardOffer::CoinBonus)) << "nothing was taken";
    // The balance is unchanged and the offer is still available, so the player can try again once
    // back online without a cooldown.
    EXPECT_EQ(gm->Data.User.Money, 250);
}

}  // namespace
