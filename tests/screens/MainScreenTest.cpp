/*
 * Drives the main screen inside a loaded game world and checks its texts, its buttons and the way
 * to the play screen and back. Tests change the game data directly, call the screen or click its
 * buttons, then read the labels, the saved record and the recorded events. Data changes do not
 * reach the labels by themselves: UpdateText or a new opening has to follow.
 */
#include "screens/MainScreen.hpp"

#include <gtest/gtest.h>

#include "ScreenWorld.hpp"
#include "core/Database.hpp"
#include "core/EventGlobalManager.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Label.hpp"
#include "screens/CoinAnimation.hpp"
#include "screens/PlayScreen.hpp"
#include "screens/PopupWarning.hpp"
#include "screens/ShopReward.hpp"
#include "ui/GUIManager.hpp"

namespace {

class MainScreenTest : public ::testing::Test {
protected:
    // Each test starts with the main screen already open and its first level built.
    MainScreenTest() { world.RunUntilLoaded(); }
    // Valid only while the main screen is open, since Instance() is null once it is closed. A test
    // that needs the screen beyond that must keep a pointer.
    MainScreen& main() { return *MainScreen::Instance(); }
    // Flattens the open and close events to lines such as "panel_open MainScreen", so one
    // comparison checks both their order and their number.
    std::vector<std::string> PanelEvents() {
        std::vector<std::string> out;
        for (const auto& e : world.Events({"panel_open", "panel_close"}))
            out.push_back(e["event"].get<std::string>() + " " + e["panel"].get<std::string>());
        return out;
    }
    // Subscriber that counts how often the settings event is raised.
    struct SettingWatch {
        int seen = 0;
        void Seen() { ++seen; }
    };

    ScreenWorld world;
    SettingWatch settingUpdates;
};

TEST_F(MainScreenTest, StartUpOpensTheMainScreenWithTheSavedLevelBuiltBehindIt) {
    ASSERT_TRUE(MainScreen::Instance());
    EXPECT_EQ(world.gui().GetCurrentScreen(), &main());
    EXPECT_EQ(main().levelLabel->text(), "LEVEL 1");
    EXPECT_EQ(main().money->text(), "0");
    EXPECT_EQ(world.Events({"level_build"}).size(), 1u);
    EXPECT_EQ(PanelEvents(), (std::vector<std::string>{"panel_open MainScreen"}));
    EXPECT_FALSE(GameController::Instance()->IsGameStarted());
}

TEST_F(MainScreenTest, TextsShowTheLevelAndTheBalanceInDigitGroups) {
    struct Case {
        int32_t money, level;
        const char* coins;
        const char* title;
    };
    for (const Case& c : {Case{0, 1, "0", "LEVEL 1"}, Case{1234567, 7, "1,234,567", "LEVEL 7"}, Case{999, 20, "999", "LEVEL 20"}}) {
        world.gm().Data.User.Money = c.money;
        world.gm().Data.User.Level = c.level;
        main().UpdateText();
        EXPECT_EQ(main().money->text(), c.coins);
        EXPECT_EQ(main().levelLabel->text(), c.title);
    }
}

TEST_F(MainScreenTest, EveryOpeningRebuildsTheLevel) {
    MainScreen::Show();
    MainScreen::Show();
    // One build at start-up and one for each Show, while the stack keeps a single entry because
    // the same screen is reopened.
    EXPECT_EQ(world.Events({"level_build"}).size(), 3u);
    EXPECT_EQ(world.gui().ScreenStack().size(), 1u);
}

TEST_F(MainScreenTest, PlayWithNetworkSwapsToThePlayScreenAndStartsTheMatch) {
    world.gm().Data.User.Money = 4321;
    world.gm().Data.User.Level = 3;
    MainScreen::Show();
    // Kept because Instance() is null after StartGame, yet the object itself remains and can be
    // asked whether it is active.
    MainScreen* shown = &main();
    world.Step();
    shown->StartGame();
    ASSERT_TRUE(PlayScreen::Instance());
    EXPECT_EQ(world.gui().GetCurrentScreen(), PlayScreen::Instance());
    EXPECT_EQ(PlayScreen::Instance()->money->text(), "4,321");
    EXPECT_EQ(PlayScreen::Instance()->levelLabel->text(), "LEVEL 3");
    EXPECT_FALSE(shown->gameObject().activeSelf());
    EXPECT_FALSE(MainScreen::Instance());
    EXPECT_TRUE(GameController::Instance()->IsGameStarted());
    // Opening the shown main screen again closes and reopens it. Play closes it once in the trace,
    // although the play screen closes it and then it closes itself.
    EXPECT_EQ(PanelEvents(), (std::vector<std::string>{"panel_open MainScreen", "panel_close MainScreen",
                                                       "panel_open MainScreen", "panel_close MainScreen",
                                                       "panel_open PlayScreen"}));
}

TEST_F(MainScreenTest, PlayWithoutNetworkLeavesTheMainScreenAndStartsNothing) {
    // Set after loading, so only the press on play meets the missing network.
    world.runtime().network().forceOffline(true);
    const size_t loggedBefore = world.analytics().Events().size();
    main().StartGame();
    EXPECT_EQ(world.analytics().Events().size(), loggedBefore) << "nothing is logged";
    EXPECT_EQ(world.gui().GetCurrentScreen(), &main());
    EXPECT_TRUE(main().gameObject().activeSelf());
    EXPECT_FALSE(PlayScreen::Instance());
    EXPECT_FALSE(GameController::Instance()->IsGameStarted());
}

TEST_F(MainScreenTest, SwitchingVibrationSavesShowsAnnouncesAndPulsesOnlyWhenSwitchedOn) {
    EventGlobalManager::Instance()->OnUpdateSetting.Subscribe(&settingUpdates, &SettingWatch::Seen);
    rt::Haptics& haptics = world.runtime().haptics();
    struct Case {
        int32_t haptic;
        int pulses;
    };
    int pulsesBefore = haptics.count();
    // Vibration starts switched on, so the first switch turns it off without a pulse and the
    // second turns it on with one.
    for (const Case c : {Case{0, 0}, Case{1, 1}}) {
        main().SwitchVibrate();
        EXPECT_EQ(world.gm().Data.Setting.Haptic, c.haptic);
        // Reads the record back from storage, which proves the save and not just the change in
        // memory.
        EXPECT_EQ(Database::LoadData()->Setting.Haptic, c.haptic);  // saved at once
        EXPECT_EQ(main().vibrateOn->activeSelf(), c.haptic == 1);
        EXPECT_EQ(main().vibrateOff->activeSelf(), c.haptic == 0);
        // The haptic count only grows, so each pass compares it with the value after the previous
        // one.
        EXPECT_EQ(haptics.count() - pulsesBefore, c.pulses);
        pulsesBefore = haptics.count();
    }
    EXPECT_EQ(haptics.last(), rt::HapticStyle::MediumImpact);
    EXPECT_EQ(settingUpdates.seen, 2);
}

TEST_F(MainScreenTest, TheVibrationIconsFollowTheSavedSettingOnOpening) {
    world.gm().Data.Setting.Haptic = 0;
    // The setting was written directly, without SwitchVibrate, so only the opening can bring the
    // icons in line.
    MainScreen::Show();
    EXPECT_FALSE(main().vibrateOn->activeSelf());
    EXPECT_TRUE(main().vibrateOff->activeSelf());
}

TEST_F(MainScreenTest, TheGiftOpensItsRewardHostOnlyWhenReady) {
    struct Case {
        bool ready;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        world.gm().claimGift = c.ready;
        // Leaves 75.5 s to go, which rounds up to 76 s and reads 1:16. In the ready pass the flag
        // alone decides, whatever the play time says.
        world.gm().Data.User.PlayTime = world.gm().rewardTime - 75.5f;
        // Counted anew in each pass, because the warning from the first one may still be showing.
        const size_t popupsBefore = GUIManager::Instance()->ShowingPopups().size();
        main().OpenGift();
        EXPECT_EQ(main().reward->gameObject().activeSelf(), c.ready);
        EXPECT_EQ(GUIManager::Instance()->ShowingPopups().size(), popupsBefore + (c.ready ? 0u : 1u));
        if (!c.ready) {
            auto* warning = dynamic_cast<PopupWarning*>(GUIManager::Instance()->GetTopPopup());
            ASSERT_NE(warning, nullptr) << "a press before the gift is ready says when it will be";
            EXPECT_EQ(warning->MessageText->text(), "ready in 1:16");
        }
    }
}

TEST_F(MainScreenTest, ClaimingTheGiftPaysOnceRestartsTheCountdownAndStopsTheCounterLater) {
    world.gm().Data.User.Money = 0;
    // Any value other than zero would do; it makes the reset by the claim visible.
    world.gm().Data.User.PlayTime = 650.0f;
    world.gm().claimGift = true;
    main().OpenGift();
    main().OpenGift();  // opened twice before the claim: still one handler
    world.Step();
    ASSERT_TRUE(main().reward->okButton);
    main().reward->okButton->click();
    // Two handlers on the button would have paid 2000.
    EXPECT_EQ(world.gm().Data.User.Money, 1000);
    EXPECT_FLOAT_EQ(world.gm().Data.User.PlayTime, 0.0f);
    EXPECT_FLOAT_EQ(Database::LoadData()->User.PlayTime, 0.0f);  // saved at once
    int claims = 0;
    for (const RecordedEvent& e : world.analytics().Events())
        if (e.name == "claim_online_gift") {
            ++claims;
            EXPECT_EQ(e.parameter, "");
        }
    EXPECT_EQ(claims, 1);
    // The checks at 1.9 s and 2.1 s enclose the moment when the counter stops, two seconds after
    // the claim.
    world.RunFor(1.9);
    EXPECT_TRUE(main().reward->coinAnimation->updateCoin);
    world.RunFor(0.2);
    EXPECT_FALSE(main().reward->coinAnimation->updateCoin);
}

TEST_F(MainScreenTest, PassingLevelFourOpensTheRatingPopupOverTheNewMainScreen) {
    struct Case {
        int32_t level;
        bool rating;
    };
    for (const Case c : {Case{3, false}, Case{4, true}, Case{5, false}}) {
        world.gm().Data.User.Level = c.level;
        // NextLevel raises the level and opens the main screen again, so the label shows one more
        // than the level just passed: passing 4 shows LEVEL 5.
        world.gm().NextLevel();
        ASSERT_TRUE(MainScreen::Instance());
        EXPECT_EQ(world.gui().GetCurrentScreen(), &main());
        EXPECT_EQ(main().levelLabel->text(), "LEVEL " + std::to_string(c.level + 1));
        UIPanel* top = world.gui().GetTopPopup();
        // With no popup showing, the left side is false, which is what the cases without a rating
        // expect.
        EXPECT_EQ(top && top->GetID() == UI_PANEL::PopupRate, c.rating) << "level " << c.level;
        // Closed so that the popup does not count as the top one in the next case.
        if (top) top->Close();
    }
}

TEST_F(MainScreenTest, RetryReopensTheMainScreenOnTheSameLevel) {
    world.gm().Data.User.Level = 6;
    // Leaves the main screen first, so that Retry has to bring it back.
    main().StartGame();
    world.gm().Retry();
    ASSERT_TRUE(MainScreen::Instance());
    EXPECT_EQ(world.gui().GetCurrentScreen(), &main());
    EXPECT_EQ(main().levelLabel->text(), "LEVEL 6");
    EXPECT_EQ(world.gm().Data.User.Level, 6);
}

TEST_F(MainScreenTest, ButtonsAnswerOnlyWhileTheScreenIsShown) {
    // The button is looked up once and stays usable after the screen closes, which makes the
    // second click possible.
    rt::Button* vibrate = world.runtime().find("VibrateButton")->getComponent<rt::Button>();
    vibrate->click();
    EXPECT_EQ(world.gm().Data.Setting.Haptic, 0);
    main().StartGame();
    // A handler still attached would switch the setting back to 1.
    vibrate->click();  // the closed main screen's handlers are gone
    EXPECT_EQ(world.gm().Data.Setting.Haptic, 0);
}

}  // namespace
