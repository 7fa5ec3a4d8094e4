/*
 * Feeds short boot scripts through ParseScript and ScriptRunner against a live GUI fixture and
 * checks the final state, the error text and the side effects. Run is the path that data takes:
 * text becomes commands, the hooks record into fixture members, and BeforeFrame alternates with a
 * runtime step until the runner leaves Running or the time limit passes. The GUI, the runtime, the
 * error stream and the counters are shared by the Run calls of one test, so a test that runs
 * several scripts must reset or allow for what earlier ones left.
 */
#include "boot/script/ScriptRunner.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "TempFolder.hpp"
#include "boot/script/ScriptParser.hpp"
#include "core/GameData.hpp"
#include "core/GameDataCodec.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/CanvasSystem.hpp"
#include "runtime/ui/Label.hpp"
#include "ui/ButtonAnimation.hpp"
#include "ui/GuiFixture.hpp"

namespace {

using State = ScriptRunner::State;

class ScriptRunnerTest : public GuiFixture {
protected:
    ScriptRunnerTest() : dataDir(MakeTempFolder("script_runner")) {
        rt::CanvasSystem::install(runtime, std::string(GAME_SOURCE_DIR) + "/data");
    }
    ~ScriptRunnerTest() override { std::filesystem::remove_all(dataDir); }

    // Runs the script to its end (or for at most `seconds`); `eachFrame` runs after every frame.
    State Run(const std::string& text, double seconds = 10.0, const std::function<void()>& eachFrame = {}) {
        // A parse error is recorded but does not stop the helper, so the commands that were parsed
        // still run.
        ScriptParseResult parsed = ParseScript(text);
        EXPECT_EQ(parsed.error, "");
        ScriptRunner::Hooks hooks;
        hooks.dataDir = dataDir;
        // Autoplay is only logged, in call order, so a test can compare the whole sequence of
        // switches.
        hooks.setAutoplay = [this](bool on) { autoplay.push_back(on); };
        // Without withWindow the hook stays empty, which the runner reports as a skipped
        // screenshot in a headless run.
        if (withWindow) hooks.screenshot = [this](const std::filesystem::path& f, std::string&) {
            shots.push_back(f.string());
            return true;
        };
        ScriptRunner runner(runtime, std::move(parsed.commands), "test.txt", std::move(hooks), err);
        // Ten seconds allow 600 frames. BeforeFrame comes ahead of each step, and the call that
        // ends the script is not followed by one, so a press that needs two frames leaves `frames`
        // at 2. Hitting the limit returns Running, which matches neither Finished nor Failed.
        for (int frame = 0; frame < seconds * 60 && runner.BeforeFrame() == State::Running; ++frame) {
            runtime.step(kDt);
            // Counted before the callback, so `frames == 15` inside eachFrame means that fifteen
            // steps are complete.
            ++frames;
            if (eachFrame) eachFrame();
        }
        return runner.state();
    }
    // Both pointers are dereferenced unchecked: the node must exist in the panel's layout and
    // carry a Button.
    rt::Button& ButtonOf(UIPanel* panel, const char* node) { return *panel->LayoutNode(node)->getComponent<rt::Button>(); }
    // Wires the close button as the game's panels do.
    TestPanel* ShowWithClose(UI_PANEL id) {
        TestPanel* panel = Show(id);
        // Clearing first leaves one counting handler when a test calls this again for the same
        // panel, so one press adds one click.
        ButtonOf(panel, "CloseButton").removeAllClickHandlers();
        ButtonOf(panel, "CloseButton").addClickHandler([this, panel] {
            ++clicks;
            panel->Close();
        });
        return panel;
    }
    // Writes through its own Preferences on dataDir, the folder that Run hands to the runner for
    // `expect save`. A failed ASSERT leaves only this helper, and the calling test goes on.
    void Save(int money) {
        std::ostringstream messages;
        auto prefs = rt::Preferences::Open(dataDir, messages);
        ASSERT_TRUE(prefs) << messages.str();
        GameData data;
        data.User.Money = money;
        prefs->SetString("GameData", ToStoredText(data));
        ASSERT_TRUE(prefs->Save());
    }

    std::filesystem::path dataDir;
    // Collects the output of successive runs; tests that search it for one script's message clear
    // it first where an older message could match.
    std::ostringstream err;
    std::vector<bool> autoplay;
    std::vector<std::string> shots;
    // Must be set before Run, which reads it while building the hooks.
    bool withWindow = false;
    int clicks = 0;
    // Run adds to this without resetting it.
    int frames = 0;
};

TEST_F(ScriptRunnerTest, APressPutsThePointerOnTheButtonForAPressAndARelease) {
    TestPanel* shop = ShowWithClose(UI_PANEL::PopupShop);
    rt::GameObject& close = *shop->LayoutNode("CloseButton");
    close.addComponent<ButtonAnimation>();
    bool pressedSeen = false;
    // The button is down for only part of the script, so the callback gathers the state after
    // every frame instead of looking once at the end.
    EXPECT_EQ(Run("press PopupShop/CloseButton\n", 10.0, [&] { pressedSeen |= close.getComponent<rt::Button>()->pressed(); }),
              State::Finished)
        << err.str();
    EXPECT_TRUE(pressedSeen) << "the event system saw the press";
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(frames, 2) << "one frame pressed, one released";
    EXPECT_FALSE(Active(shop));
}

TEST_F(ScriptRunnerTest, APressThatAPlayerCouldNotMakeFailsTheScriptSayingWhy) {
    // `setUp` brings the GUI into the blocking state, `line` is the command tried, and `found` is
    // a piece of the reason that must appear in the report.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        const char* line;
        const char* found;
    };
    const Case cases[] = {
        {"not showing", [] {}, "press PopupShop/CloseButton", "PopupShop is not showing"},
        {"no such node", [this] { ShowWithClose(UI_PANEL::PopupShop); }, "press PopupShop/BuyButton",
         "PopupShop has no node \"BuyButton\" in its layout"},
        {"not a button", [this] { ShowWithClose(UI_PANEL::PopupShop); }, "press PopupShop/Title", "is not a button"},
        {"inactive", [this] { ShowWithClose(UI_PANEL::PopupShop)->LayoutNode("CloseButton")->setActive(false); },
         "press PopupShop/CloseButton", "PopupShop/CloseButton is not active"},
        {"not interactable", [this] { ButtonOf(ShowWithClose(UI_PANEL::PopupShop), "CloseButton").interactable = false; },
         "press PopupShop/CloseButton", "is not interactable"},
        {"covered by a popup",
         [this] {
             // The setting popup is shown second and so lies over the shop; the report has to name
             // the node that would take the press instead.
             ShowWithClose(UI_PANEL::PopupShop);
             Show(UI_PANEL::PopupSetting);
         },
         "press PopupShop/CloseButton", "PopupShop/CloseButton is covered by PopupSetting/CloseButton"},
        {"layer hidden",
         [this] {
             ShowWithClose(UI_PANEL::PopupShop);
             gui->HideGUI();
         },
         "press PopupShop/CloseButton", "is not drawn"},
    };
    for (const Case& c : cases) {
        // The rows share one GUI, so each starts by undoing the earlier ones: the layer is shown
        // again, popups are dismissed from the top down, and both close buttons become active and
        // interactable.
        gui->ShowGUI();
        while (gui->GetTopPopup()) gui->DismissTopPopup();
        for (UI_PANEL id : {UI_PANEL::PopupShop, UI_PANEL::PopupSetting})
            if (UIPanel* panel = gui->GetPanel(id)) {
                panel->LayoutNode("CloseButton")->setActive(true);
                ButtonOf(panel, "CloseButton").interactable = true;
            }
        // Otherwise a message from an earlier row could satisfy the searches below.
        err.str("");
        c.setUp();
        EXPECT_EQ(Run(std::string("wait 0\n") + c.line + "\nquit\n"), State::Failed) << c.name;
        EXPECT_NE(err.str().find(std::string("test.txt line 2: ") + c.line), std::string::npos) << c.name << err.str();
        EXPECT_NE(err.str().find(c.found), std::string::npos) << c.name << "\n" << err.str();
        // The count is not reset between rows, so a click slipping through in one row also fails
        // the later ones.
        EXPECT_EQ(clicks, 0) << c.name;
    }
}

TEST_F(ScriptRunnerTest, ATapPressesWhateverIsUnderThePoint) {
    ShowWithClose(UI_PANEL::PopupShop);
    // The 800 x 600 window is centred; its close button sits 40 px in from the top-right corner.
    EXPECT_EQ(Run("tap 860 700\n"), State::Finished) << err.str();
    // The script gives only coordinates, so the click shows that the point was resolved to the
    // close button.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRunnerTest, ExpectationsReportTheLineWhatWasExpectedAndWhatWasFound) {
    // `found` is read only for rows where `holds` is false.
    struct Case {
        const char* line;
        bool holds;
        const char* found;
    };
    Show(UI_PANEL::MainScreen);
    TestPanel* shop = Show(UI_PANEL::PopupShop);
    // The markup tags must be ignored in the comparison: the script expects plain "LEVEL 7", and a
    // mismatch reports the text in that form too.
    shop->LayoutNode("Title")->getComponent<rt::Label>()->setText("<b>LEVEL</b> <color=#FF0000>7</color>");
    // Stored as the integer 150, which must also equal 150.0, so numbers are compared by value and
    // not by spelling.
    Save(150);
    const Case cases[] = {
        {"expect screen MainScreen", true, ""},
        {"expect screen VictoryScreen", false, "found:    screen MainScreen"},
        {"expect popup PopupShop", true, ""},
        {"expect popup PopupRate", false, "found:    popups [PopupShop]"},
        {"expect popup none", false, "expected: no popup"},
        {R"(expect text PopupShop/Title "LEVEL 7")", true, ""},
        {R"(expect text PopupShop/Title "LEVEL 8")", false, "found:    text \"LEVEL 7\""},
        {R"(expect text PopupSetting/Title "LEVEL 7")", false, "PopupSetting is not showing"},
        {R"(expect text PopupShop/CloseButton "x")", false, "PopupShop/CloseButton is not a label"},
        {"expect save /User/Money 150", true, ""},
        {"expect save /User/Money 150.0", true, ""},
        {"expect save /User/Money 151", false, "found:    /User/Money = 150"},
        {"expect save /User/Nothing 1", false, "the saved record has no member /User/Nothing"},
    };
    for (const Case& c : cases) {
        err.str("");
        EXPECT_EQ(Run(std::string("# first\n") + c.line + "\n"), c.holds ? State::Finished : State::Failed) << c.line << err.str();
        if (c.holds) continue;
        EXPECT_NE(err.str().find(std::string("line 2: ") + c.line + "\n  expected: "), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.found), std::string::npos) << c.line << "\n" << err.str();
    }
}

TEST_F(ScriptRunnerTest, WithinWaitsForTheExpectationUpToItsTime) {
    int frame = 0;
    const auto showAfterHalfASecond = [&] {
        // The 30th frame is half a second in at 60 frames a second, well inside the one second
        // allowed.
        if (++frame == 30) Show(UI_PANEL::VictoryScreen);
    };
    EXPECT_EQ(Run("expect screen VictoryScreen within 1\n", 10.0, showAfterHalfASecond), State::Finished) << err.str();
    EXPECT_NEAR(frames, 30, 1);
    gui->ClearGUI();
    frame = 0;
    // Run keeps adding to `frames`, so without this the second count would start near 30.
    frames = 0;
    EXPECT_EQ(Run("expect screen DefeatScreen within 0.5\n"), State::Failed);
    EXPECT_NEAR(frames, 30, 1) << "gave up once its time was up";
    // No Save call was made in this test, so the data folder holds no record, and without `within`
    // the expectation fails at once.
    EXPECT_EQ(Run("expect save /User/Money 1\n"), State::Failed);
    EXPECT_NE(err.str().find("found:    no saved record"), std::string::npos) << err.str();
}

TEST_F(ScriptRunnerTest, WaitAndJoystickHoldForGameTime) {
    float heldAxis = 0.0f;
    EXPECT_EQ(Run("joystick 0.5 -1 0.5\nwait 0.25\n", 10.0,
                  [&] {
                      // Fifteen frames are 0.25 s, halfway through the 0.5 s hold.
                      if (frames == 15) heldAxis = runtime.input().axis("Horizontal");
                  }),
              State::Finished);
    EXPECT_FLOAT_EQ(heldAxis, 0.5f);
    EXPECT_FLOAT_EQ(runtime.input().axis("Vertical"), 0.0f) << "released at the end";
    // 0.5 s of joystick plus 0.25 s of waiting, with room for one and a half frames of rounding.
    EXPECT_NEAR(runtime.time().time, 0.75, 1.5 * kDt);
}

TEST_F(ScriptRunnerTest, SwitchesScreenshotsAndQuit) {
    // The `offline off` after `quit` must not run; the unreachable network checked next proves
    // that it did not.
    EXPECT_EQ(Run("offline on\nautoplay on\nautoplay off\nscreenshot a.png\nquit\noffline off\n"), State::Finished);
    EXPECT_FALSE(runtime.network().internetReachable());
    EXPECT_EQ(autoplay, (std::vector<bool>{true, false}));
    EXPECT_NE(err.str().find("line 4: screenshot skipped (headless run)"), std::string::npos) << err.str();
    withWindow = true;
    EXPECT_EQ(Run("screenshot b.png\noffline off\n"), State::Finished);
    // Only b.png is listed, because a.png was skipped while there was no hook.
    EXPECT_EQ(shots, (std::vector<std::string>{"b.png"}));
    // The network switch belongs to the shared runtime and outlives a run, so the first script's
    // `offline on` lasted until this one.
    EXPECT_TRUE(runtime.network().internetReachable());
}

}  // namespace

namespace {

TEST_F(ScriptRunnerTest, APressWithinWaitsForTheButtonToBecomePressable) {
    TestPanel* shop = ShowWithClose(UI_PANEL::PopupShop);
    ButtonOf(shop, "CloseButton").interactable = false;
    int frame = 0;
    EXPECT_EQ(Run("press PopupShop/CloseButton within 1\n", 10.0,
                  [&] {
                      if (++frame == 30) ButtonOf(shop, "CloseButton").interactable = true;
                  }),
              State::Finished)
        << err.str();
    EXPECT_EQ(clicks, 1);
    // 30 frames until the button is enabled, then one pressed and one released.
    EXPECT_NEAR(frames, 32, 1) << "pressed as soon as it could be, then released";
    // The successful press closed the panel, so it is shown again before being blocked for the
    // timeout case.
    ButtonOf(ShowWithClose(UI_PANEL::PopupShop), "CloseButton").interactable = false;
    EXPECT_EQ(Run("press PopupShop/CloseButton within 0.5\n"), State::Failed);
    EXPECT_NE(err.str().find("found:    PopupShop/CloseButton is not interactable"), std::string::npos) << err.str();
}

}  // namespace
