/*
 * Presses the settings popup's switches and close controls and compares four results: the live
 * game data, the record read back from disk, the update event and the recorded sounds. A press
 * changes the value, saves it, swaps the on and off looks and dispatches the event before it
 * returns, so no frames are run between a press and its checks. The popup is one reused panel
 * whose buttons are wired while it is open. Tests that show it again therefore let the exit play
 * first.
 */
#include "screens/PopupSetting.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "core/Database.hpp"
#include "core/EventGlobalManager.hpp"
#include "runtime/Preferences.hpp"
#include "screens/PopupFixture.hpp"
#include "ui/ButtonAnimation.hpp"

namespace {

// Counts dispatches, so that a double announcement can be told from a single one.
struct SettingListener {
    int heard = 0;
    void Apply() { ++heard; }
};

class PopupSettingTest : public PopupFixture {
protected:
    // The base fixture has already built the start scene when this body runs, so the event hub
    // exists.
    PopupSettingTest() { EventGlobalManager::Instance()->OnUpdateSetting.Subscribe(&listener, &SettingListener::Apply); }
    // The hub was given the listener's address, so it is taken back here, before the listener
    // member is destroyed. The null check covers a hub that is already gone.
    ~PopupSettingTest() override {
        if (EventGlobalManager* hub = EventGlobalManager::Instance())
            hub->OnUpdateSetting.Unsubscribe(&listener, &SettingListener::Apply);
    }
    // The record on disk, as the next start would load it.
    static GameData Stored() { return Database::LoadData().value_or(GameData()); }

    SettingListener listener;
};

// One row ties a switch's button to its two looks and to the setting it changes, so the same
// checks serve both switches.
struct Switch {
    const char* name;
    rt::Button* PopupSetting::*button;
    rt::Ref<rt::GameObject> PopupSetting::*onLook;
    rt::Ref<rt::GameObject> PopupSetting::*offLook;
    int32_t SettingData::*value;
};
const Switch kSwitches[] = {
    {"sound", &PopupSetting::btnSound, &PopupSetting::soundOn, &PopupSetting::soundOff, &SettingData::Sound},
    {"vibration", &PopupSetting::btnVibrate, &PopupSetting::vibrateOn, &PopupSetting::vibrateOff,
     &SettingData::Haptic},
};

}  // namespace

TEST_F(PopupSettingTest, EachSwitchTogglesIsSavedAtOnceAndAnnouncedOnce) {
    PopupSetting* popup = PopupSetting::Show();
    ASSERT_EQ(PopupSetting::Instance(), popup);
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.name);
        // Both settings start at 1, so the first press must give 0 and the second must bring back
        // 1.
        for (const int32_t expected : {0, 1}) {
            const int before = listener.heard;
            Run(0.1f);
            Heard();
            Press(popup->*s.button);
            EXPECT_EQ(Gm().Data.Setting.*s.value, expected);
            // Read back with no frame in between, so a save put off to a later frame would fail
            // here.
            EXPECT_EQ(Stored().Setting.*s.value, expected) << "saved when switched";
            EXPECT_EQ(listener.heard, before + 1) << "OnUpdateSetting dispatched once";
            EXPECT_EQ((popup->*s.onLook)->activeSelf(), expected == 1);
            EXPECT_EQ((popup->*s.offLook)->activeSelf(), expected == 0);
            // A click is recorded even when it is silent, so this holds for the press that turns
            // sound off too.
            EXPECT_EQ(Heard(), std::vector<std::string>{"button"});
        }
    }
    EXPECT_TRUE(Active(popup)) << "switching does not close the popup";
}

TEST_F(PopupSettingTest, SwitchingSoundOffGivesASilentClick) {
    PopupSetting* popup = PopupSetting::Show();
    Run(0.1f);
    world.backend().clear();
    Press(popup->btnSound);
    ASSERT_EQ(world.backend().entries().size(), 1u);
    // The single recorded click has volume 0, so the new setting already applies to the very press
    // that made it.
    EXPECT_EQ(world.backend().entries().back().volume, 0.0f);
}

TEST_F(PopupSettingTest, OpensWithTheLooksOfTheSavedSettings) {
    struct Case {
        int32_t sound, haptic;
    };
    for (const Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
        // Written straight into the live data without an event, so the looks must be set from the
        // data when the popup is shown. As the panel is reused, a look left over from the previous
        // case would fail the checks.
        Gm().Data.Setting.Sound = c.sound;
        Gm().Data.Setting.Haptic = c.haptic;
        PopupSetting* popup = PopupSetting::Show();
        EXPECT_EQ(popup->soundOn->activeSelf(), c.sound == 1);
        EXPECT_EQ(popup->soundOff->activeSelf(), c.sound == 0);
        EXPECT_EQ(popup->vibrateOn->activeSelf(), c.haptic == 1);
        EXPECT_EQ(popup->vibrateOff->activeSelf(), c.haptic == 0);
        popup->Close();
        // Lets the exit finish before the next pair is shown.
        Run(0.3f);
    }
}

TEST_F(PopupSettingTest, TheBackgroundClosesItLikeTheCloseButtonWithAClick) {
    const std::function<rt::Button*(PopupSetting&)> controls[] = {
        [](PopupSetting& p) { return p.CloseButton; },
        [](PopupSetting& p) { return p.CloseBG; },
    };
    for (const auto& control : controls) {
        PopupSetting* popup = PopupSetting::Show();
        // Gives the popup time to finish opening before the sounds are dropped and the control is
        // pressed.
        Run(0.4f);
        Heard();
        Press(control(*popup));
        EXPECT_EQ(PopupSetting::Instance(), nullptr);
        EXPECT_FALSE(Showing(popup));
        EXPECT_EQ(Heard(), std::vector<std::string>{"button"});
        Run(0.25f);
        EXPECT_FALSE(Active(popup)) << "hidden once its exit has played";
        // Unwired while closed: a stray press changes nothing.
        const int32_t sound = Gm().Data.Setting.Sound;
        // Calls the button directly, which works on a hidden panel, so a handler left attached
        // would flip the setting.
        popup->btnSound->click();
        EXPECT_EQ(Gm().Data.Setting.Sound, sound);
    }
}

TEST_F(PopupSettingTest, ClosedByTheGuiManagerItClicksOnceLikeItsCloseControls) {
    PopupSetting* popup = PopupSetting::Show();
    Run(0.4f);
    Heard();
    // Goes round the popup's own buttons, so the click has to come from closing itself. Exactly
    // one is expected, neither none nor two.
    gui->DismissTopPopup();
    EXPECT_EQ(PopupSetting::Instance(), nullptr);
    EXPECT_FALSE(Showing(popup));
    EXPECT_EQ(Heard(), std::vector<std::string>{"button"});
}

TEST_F(PopupSettingTest, ShownAgainItIsTheSamePanelWithButtonsWiredOnce) {
    PopupSetting* first = PopupSetting::Show();
    first->Close();
    Run(0.3f);
    PopupSetting* second = PopupSetting::Show();
    EXPECT_EQ(first, second);
    const int before = listener.heard;
    Press(second->btnSound);
    // Handlers added again on the second showing would make this one press toggle twice: the count
    // would rise by 2 and the sound setting would end where it began.
    EXPECT_EQ(listener.heard, before + 1);
}

TEST_F(PopupSettingTest, EveryButtonButTheBackdropGrowsWhenPressed) {
    PopupSetting* popup = PopupSetting::Show();
    for (const rt::Button* b : {popup->CloseButton, popup->btnSound, popup->btnVibrate})
        EXPECT_NE(b->getComponent<ButtonAnimation>(), nullptr) << b->gameObject().name;
    // The backdrop is a button too, but it must not scale when pressed.
    EXPECT_EQ(popup->CloseBG->getComponent<ButtonAnimation>(), nullptr);
}
