/*
 * Runs the screen pilot against panels in a runtime stepped frame by frame, and checks which
 * buttons it presses, when, and what it reports. A test fills the settings, shows panels with
 * ShowCounted, creates the pilot and lets Fly run both. ShowCounted makes each close button log
 * its press, so the order and times can be read back afterwards. The last test needs no panels: it
 * loads rule files and checks the errors for bad ones.
 */
#include "boot/autoplay/ScreenPilot.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TempFolder.hpp"
#include "core/content/ContentError.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/CanvasSystem.hpp"
#include "ui/GuiFixture.hpp"

namespace {

using Rule = ScreenPilotSettings::Rule;

class ScreenPilotTest : public GuiFixture {
protected:
    ScreenPilotTest() { rt::CanvasSystem::install(runtime, std::string(GAME_SOURCE_DIR) + "/data"); }

    // A rule with nothing but its button set. Tests then change the one condition they are about.
    static Rule Press(UI_PANEL panel, const char* node) { return Rule{PanelPath{panel, node}}; }
    // The panel's layout must have a CloseButton node with a Button on it, as both lookups are
    // dereferenced directly.
    rt::Button& Close(UIPanel* panel) { return *panel->LayoutNode("CloseButton")->getComponent<rt::Button>(); }
    // Shows the panel with its close button counting presses and closing it.
    TestPanel* ShowCounted(UI_PANEL id) {
        TestPanel* panel = Show(id);
        // Drops the handlers already there, so a press does nothing but log and close the panel
        // once.
        Close(panel).removeAllClickHandlers();
        Close(panel).addClickHandler([this, panel, id] {
            pressed.push_back(id);
            pressedAt.push_back(runtime.time().time);
            panel->Close();
        });
        return panel;
    }
    // Calls BeforeFrame ahead of each step, so a press is decided before the frame that follows
    // it. The loop runs 60 frames for each second asked for: 3.0 gives 180.
    void Fly(ScreenPilot& pilot, double seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            pilot.BeforeFrame();
            runtime.step(kDt);
        }
    }

    ScreenPilotSettings settings;
    std::ostringstream err;
    std::vector<UI_PANEL> pressed;
    // Runs parallel to pressed: the same index is the same press. The times are runtime time, not
    // wall time.
    std::vector<double> pressedAt;
};

TEST_F(ScreenPilotTest, PressesTheTopPanelsButtonAfterAPlayersPause) {
    settings.delayMin = 0.5f;
    settings.delayMax = 1.0f;
    settings.panels[UI_PANEL::PopupShop] = {Press(UI_PANEL::PopupShop, "CloseButton")};
    settings.panels[UI_PANEL::MainScreen] = {Press(UI_PANEL::MainScreen, "CloseButton")};
    ShowCounted(UI_PANEL::MainScreen);
    ShowCounted(UI_PANEL::PopupShop);
    ScreenPilot pilot(runtime, settings, 3, err);
    Fly(pilot, 5.0);
    ASSERT_EQ(pressed, (std::vector<UI_PANEL>{UI_PANEL::PopupShop, UI_PANEL::MainScreen})) << "the popup on top first";
    EXPECT_GE(pressedAt[0], 0.5);
    // Allows two frames beyond the longest pause, since the pilot acts only between frames.
    EXPECT_LE(pressedAt[0], 1.0 + 2 * kDt);
    // Counted from the first press, which closed the popup and left the main screen on top.
    EXPECT_GE(pressedAt[1] - pressedAt[0], 0.5) << "a new pause once the screen is on top";
    EXPECT_EQ(pilot.Presses(), 2);
    EXPECT_EQ(err.str(), "");
}

// Each case puts two rules on one popup. The second can always be pressed, so whether a press
// happens shows if the first rule was passed over or held the pilot back.
TEST_F(ScreenPilotTest, RulesOutOfPlayArePassedOverAndTheFirstInPlayIsWaitedFor) {
    struct Case {
        const char* name;
        Rule first;
        bool firstPressable;
        bool expectSecond;  // the second rule's button (the setting popup's) is pressed
    };
    Rule never = Press(UI_PANEL::PopupShop, "CloseButton");
    never.chance = 0.0f;
    Rule rich = Press(UI_PANEL::PopupShop, "CloseButton");
    // Far above the balance of 999 set below, so the rule is out of play.
    rich.minMoney = 1000000;
    Rule optional = Press(UI_PANEL::PopupShop, "CloseButton");
    optional.optional = true;
    Rule whenHidden = Press(UI_PANEL::PopupShop, "CloseButton");
    whenHidden.when = PanelPath{UI_PANEL::PopupSetting, "Hint"};  // inactive in the layout
    Rule whenShown = Press(UI_PANEL::PopupShop, "CloseButton");
    whenShown.when = PanelPath{UI_PANEL::PopupSetting, "Title"};
    const Case cases[] = {
        {"its when node not shown", whenHidden, false, true},
        {"its when node shown, waited for", whenShown, false, false},
        {"chance 0", never, true, true},
        {"balance too low", rich, true, true},
        {"optional and not pressable", optional, false, true},
        {"waited for while not pressable", Press(UI_PANEL::PopupShop, "CloseButton"), false, false},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so the log and the popups of the previous case are cleared
        // first.
        pressed.clear();
        while (gui->GetTopPopup()) gui->DismissTopPopup();
        // The setting popup is on top and lists a shop rule first, then its own close button.
        Rule first = c.first;
        // Moves the rule from the shop popup to the setting popup, so that both rules name nodes
        // of the panel on top.
        first.button.panel = UI_PANEL::PopupSetting;
        settings.panels[UI_PANEL::PopupSetting] = {first, Press(UI_PANEL::PopupSetting, "CloseButton")};
        // Title serves as the node that cannot be pressed. An ordinary rule aimed at it makes the
        // pilot wait, while an optional one lets it go on to the second rule.
        settings.panels[UI_PANEL::PopupSetting][0].button.node = c.firstPressable ? "CloseButton" : "Title";
        ShowCounted(UI_PANEL::PopupSetting);
        ScreenPilot pilot(runtime, settings, 5, err);
        pilot.balance = [] { return 999; };
        Fly(pilot, 3.0);
        // One press at most, because the handler closes the popup and so takes its rules out of
        // use.
        EXPECT_EQ(pressed.size(), c.expectSecond ? 1u : 0u) << c.name;
    }
}

TEST_F(ScreenPilotTest, APanelThatKeepsItWaitingIsReportedOnce) {
    settings.stuckSeconds = 2.0f;
    settings.panels[UI_PANEL::PopupShop] = {Press(UI_PANEL::PopupShop, "CloseButton")};
    // The button stays shown but cannot be pressed, which is the reason the report must give.
    Close(ShowCounted(UI_PANEL::PopupShop)).interactable = false;
    ScreenPilot pilot(runtime, settings, 1, err);
    Fly(pilot, 5.0);
    // The 5 seconds hold the 2 second limit twice, yet one report is expected.
    EXPECT_EQ(pilot.StuckReports(), 1);
    EXPECT_EQ(err.str(),
              "game: autoplay: nothing to press on PopupShop for 2 s (PopupShop/CloseButton is not interactable)\n");
}

TEST(ScreenPilotSettings, TheShippedRulesLoadAndBadOnesAreNamed) {
    const ScreenPilotSettings shipped = ScreenPilotSettings::Load(std::string(GAME_SOURCE_DIR) + "/data");
    EXPECT_FALSE(shipped.panels.at(UI_PANEL::MainScreen).empty());
    struct Case {
        const char* panels;
        const char* message;
    };
    const Case cases[] = {
        {R"({"MainScreen": [{"press": "PopupShop/CloseButton"}]})", "must be a button of the panel it is listed under"},
        {R"({"Nowhere": []})", "\"Nowhere\" is not a panel's UI_PANEL name"},
        {R"({"MainScreen": [{"press": "MainScreen"}]})", "is not a layout path"},
        {R"({"MainScreen": [{"press": "MainScreen/PlayButton", "chance": 2}]})", "must be between 0 and 1"},
        {R"({"MainScreen": [{"press": "MainScreen/PlayButton", "when": 1}]})", "when"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path folder = MakeTempFolder("screen_pilot");
        // Everything but the panels is the same valid text in each case, so the error has to come
        // from the rule under test.
        std::ofstream(folder / "autoplay.json")
            << R"({"screens": {"delaySeconds": [0.5, 1], "stuckSeconds": 30, "panels": )" << c.panels << "}}";
        try {
            ScreenPilotSettings::Load(folder);
            // Reached only if the bad rules load without an error.
            ADD_FAILURE() << c.panels;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("autoplay.json"), std::string::npos) << e.what();
        }
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
