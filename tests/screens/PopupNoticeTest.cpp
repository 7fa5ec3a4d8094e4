// The popups that close themselves: the no-internet notice and the warning.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

#include "runtime/Preferences.hpp"
#include "runtime/ui/Label.hpp"
#include "screens/SaveWarning.hpp"
#include "screens/PopupFixture.hpp"

namespace {

// The notices are looked up in the GUI manager by id after Show, and cast to their own type where
// a test needs their buttons or text.
class PopupNoticeTest : public PopupFixture {
protected:
    UIPanel* Panel(UI_PANEL id) const { return gui->GetPanel(id); }
};

}  // namespace

TEST_F(PopupNoticeTest, NoInternetClosesItselfThreeSecondsAfterItOpened) {
    PopupNoInternet::Show();
    UIPanel* popup = Panel(UI_PANEL::PopupNoInternet);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Showing(popup));
    // Run turns seconds into whole frames: 2.95 s is 177 frames, and the 0.1 s below adds 6 more,
    // so the two checks sit at 2.95 s and 3.05 s, one on either side of the limit.
    Run(2.95f);
    EXPECT_TRUE(Showing(popup));
    Run(0.1f);
    EXPECT_FALSE(Showing(popup)) << "dismissed at 3 s";
    // Leaving the list of showing popups comes first and the object is deactivated later, so the
    // two states are checked separately, with 15 frames between them for the exit.
    Run(0.25f);
    EXPECT_FALSE(Active(popup)) << "hidden once its exit has played";
}

TEST_F(PopupNoticeTest, NoInternetShownAgainWhileOpenComesToTheTopAndStartsItsThreeSecondsOver) {
    PopupNoInternet::Show();
    UIPanel* popup = Panel(UI_PANEL::PopupNoInternet);
    // Ten seconds outlasts the 5.05 s this test runs, so the warning is still there to be covered
    // and counted.
    PopupWarning::Show("Over it", 10.0f);
    Run(2.0f);
    // Two seconds are already used up. If the count were not restarted, the notice would close
    // about 1 s into the next run instead of lasting past 2.95 s.
    PopupNoInternet::Show();
    EXPECT_EQ(Panel(UI_PANEL::PopupNoInternet), popup) << "the same panel, reused";
    EXPECT_EQ(gui->GetTopPopup(), popup) << "moved to the top";
    EXPECT_EQ(gui->ShowingPopups().size(), 2u);
    Run(2.95f);
    EXPECT_TRUE(Showing(popup));
    Run(0.1f);
    EXPECT_FALSE(Showing(popup));
}

TEST_F(PopupNoticeTest, NoInternetStaysWhileTheGameIsPaused) {
    PopupNoInternet::Show();
    UIPanel* popup = Panel(UI_PANEL::PopupNoInternet);
    // The frames keep stepping but scaled time stands still, so 300 frames use up none of the
    // notice's three seconds.
    world.runtime().time().timeScale = 0.0f;
    Run(5.0f);
    EXPECT_TRUE(Showing(popup));
    world.runtime().time().timeScale = 1.0f;
    Run(3.05f);
    EXPECT_FALSE(Showing(popup));
}

TEST_F(PopupNoticeTest, EveryCloseControlClosesANoticeEarlyWithAClick) {
    using Control = rt::Button* PopupNoInternet::*;
    // Pointers to members let one body press three different buttons on the same kind of panel.
    for (const Control control : {&PopupNoInternet::CloseButton, &PopupNoInternet::OkButton, &PopupNoInternet::CloseBG}) {
        PopupNoInternet::Show();
        auto* popup = static_cast<PopupNoInternet*>(Panel(UI_PANEL::PopupNoInternet));
        Run(0.5f);
        // Drops whatever was heard while opening, so that the comparison after the press sees the
        // click alone.
        Heard();
        Press(popup->*control);
        EXPECT_FALSE(Showing(popup));
        EXPECT_EQ(Heard(), std::vector<std::string>{"button"});
        // Lets the exit finish before the next round shows the notice again.
        Run(0.25f);
        EXPECT_FALSE(Active(popup));
    }
}

TEST_F(PopupNoticeTest, AWarningShowsItsMessageForTheGivenTime) {
    struct Case {
        const char* message;
        float seconds;  // 0: the default
    };
    for (const Case c : {Case{"Not enough coins", 0.0f}, Case{"Saved", 5.0f}}) {
        SCOPED_TRACE(c.message);
        // The short call is made on purpose for the zero case, so that the default duration itself
        // is tested and not a value passed in.
        if (c.seconds > 0.0f)
            PopupWarning::Show(c.message, c.seconds);
        else
            PopupWarning::Show(c.message);
        auto* popup = static_cast<PopupWarning*>(Panel(UI_PANEL::PopupWarning));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->MessageText->text(), c.message);
        const float shown = c.seconds > 0.0f ? c.seconds : PopupWarning::kDefaultSeconds;
        // For the 5 s case this checks at 4.95 s and, after the next run, at 5.05 s.
        Run(shown - 0.05f);
        EXPECT_TRUE(Showing(popup));
        Run(0.1f);
        EXPECT_FALSE(Showing(popup));
        Run(0.25f);
        EXPECT_FALSE(Active(popup));
    }
}

TEST_F(PopupNoticeTest, AFailedSaveIsShownAsAWarningAndTheNextSaveStoresIt) {
    const std::filesystem::path folder = world.runtime().preferences().FilePath().parent_path();
    // A folder where the rollback journal must go makes every save fail, even for root.
    const std::filesystem::path journal = folder / "prefs.sqlite3-journal";
    // Reads through a connection of its own, so it sees what reached the disk and not what the
    // running game holds in memory. If opening fails, the error text is returned, which does not
    // parse as JSON and so fails the test.
    const auto stored = [&folder] {
        std::ostringstream err;
        auto prefs = rt::Preferences::Open(folder, err);
        return prefs ? prefs->GetString("GameData").value_or("") : "cannot open: " + err.str();
    };
    gui->gameObject().addComponent<SaveWarning>();  // as the game's start adds it
    PopupSetting* settings = PopupSetting::Show();
    Run(0.5f);
    // The blocking folder is made after the settings popup is open, so that the save made by the
    // sound switch is the one that runs into it.
    std::filesystem::create_directory(journal);
    Press(settings->btnSound);  // a save point
    auto* warning = static_cast<PopupWarning*>(Panel(UI_PANEL::PopupWarning));
    ASSERT_NE(warning, nullptr) << "the player is told";
    EXPECT_TRUE(Showing(warning));
    EXPECT_EQ(warning->MessageText->text(), "Progress not saved.\nThe game will try again.");
    Run(SaveWarning::kSeconds + 0.1f);
    EXPECT_FALSE(Showing(warning));

    // With the folder gone the journal can be created again and saves can succeed.
    std::filesystem::remove(journal);
    // The disk still has the value from before the press, although the switch has already changed
    // in memory.
    EXPECT_EQ(nlohmann::json::parse(stored())["Setting"]["Sound"], 1) << "not stored yet";
    // The whole record is written at a save, so pressing vibration also stores the sound value
    // that failed earlier: both read 0 below.
    Press(settings->btnVibrate);  // the next save point stores both switches
    const auto record = nlohmann::json::parse(stored());
    EXPECT_EQ(record["Setting"]["Sound"], 0);
    EXPECT_EQ(record["Setting"]["Haptic"], 0);
    EXPECT_FALSE(Showing(warning));
}
