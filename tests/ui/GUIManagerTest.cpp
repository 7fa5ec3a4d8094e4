/*
 * Drives the GUI manager through panels that count their own entrances, exits and event
 * registrations. Screens live on a stack where opening one closes the one below, while popups are
 * kept in a separate list and stay open side by side. Openings put in the popup queue wait until
 * that list is empty, and closing a panel with dismissal is what lets the next one run. Later
 * tests cover hiding and clearing, scene loads, the text and bar animations, and real pointer
 * input on the drawn panels.
 */
#include "ui/GUIManager.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/EventGlobalManager.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/CanvasSystem.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/Label.hpp"
#include "ui/GuiFixture.hpp"
#include "ui/UILabel.hpp"

namespace {

using Stack = GUIManager::PanelStack;

// The list runs from the bottom popup to the top one, so showing the shop again turns shop,
// setting into setting, shop. The layer's child order must follow, or the top popup would be drawn
// underneath.
TEST_F(GuiFixture, ShowingAPopupAgainReusesItAndMakesItTheTopPopup) {
    TestPanel* shop = Show(UI_PANEL::PopupShop);
    TestPanel* setting = Show(UI_PANEL::PopupSetting);
    EXPECT_EQ(Show(UI_PANEL::PopupShop), shop);
    EXPECT_EQ(gui->ShowingPopups(), (std::vector<UIPanel*>{setting, shop}));
    EXPECT_EQ(gui->GetTopPopup(), shop);
    EXPECT_TRUE(gui->ScreenStack().empty()) << "popups do not touch the screen stack";
    // Drawn above the other popups of its layer.
    EXPECT_EQ(gui->LayerPopup->transform().children().back(), &shop->transform());
}

// The screen is moved within the stack and not pushed a second time; a double entry would make
// going back lead to the same screen again.
TEST_F(GuiFixture, ShowingAScreenAgainMovesItToTheTopOnceAndClosesTheOneBelow) {
    TestPanel* victory = Show(UI_PANEL::VictoryScreen);
    TestPanel* defeat = Show(UI_PANEL::DefeatScreen);
    EXPECT_EQ(Show(UI_PANEL::VictoryScreen), victory);
    EXPECT_EQ(gui->ScreenStack(), (Stack{defeat, victory}));
    EXPECT_EQ(gui->GetCurrentScreen(), victory);
    EXPECT_TRUE(Active(victory));
    EXPECT_FALSE(Active(defeat));
    EXPECT_EQ(defeat->disappears, 1);
}

TEST_F(GuiFixture, OpeningAScreenLeavesOpenPopupsOpen) {
    TestPanel* shop = Show(UI_PANEL::PopupShop);
    Show(UI_PANEL::MainScreen);
    Show(UI_PANEL::PlayScreen);
    EXPECT_TRUE(Active(shop));
    EXPECT_EQ(gui->GetTopPopup(), shop);
}

// The function takes a stack and returns the reordered one, so the cases use stacks made by hand.
// A panel that is not in the stack is not added: {m, v} with d stays {m, v}.
TEST_F(GuiFixture, MakeElementToTopStackKeepsTheOthersInOrder) {
    Show(UI_PANEL::MainScreen);
    Show(UI_PANEL::VictoryScreen);
    Show(UI_PANEL::DefeatScreen);
    UIPanel* m = Panel(UI_PANEL::MainScreen);
    UIPanel* v = Panel(UI_PANEL::VictoryScreen);
    UIPanel* d = Panel(UI_PANEL::DefeatScreen);
    struct Case {
        const char* name;
        Stack stack;
        UIPanel* panel;
        Stack expected;
    };
    const Case cases[] = {
        {"already on top", {m, v, d}, d, {m, v, d}},
        {"in the middle", {m, v, d}, v, {m, d, v}},
        {"at the bottom", {m, v, d}, m, {v, d, m}},
        {"absent", {m, v}, d, {m, v}},
        {"empty stack", {}, m, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(GUIManager::MakeElementToTopStack(c.panel, c.stack), c.expected) << c.name;
}

TEST_F(GuiFixture, GoBackToTheMainScreenRunsItsShow) {
    TestPanel* main = Show(UI_PANEL::MainScreen);
    TestPanel* play = Show(UI_PANEL::PlayScreen);
    // Opening the main screen above may already have counted, so the counter is cleared to leave
    // just what going back does.
    mainShows = 0;
    gui->GoBackLastScreen();
    EXPECT_EQ(mainShows, 1);
    EXPECT_EQ(gui->ScreenStack(), (Stack{main}));
    EXPECT_TRUE(Active(main));
    EXPECT_FALSE(Active(play));
}

// Unlike the main screen, another screen comes back with what it showed before: its event
// registration runs again but its own initialisation does not, so code that must run on return
// cannot rely on the latter.
TEST_F(GuiFixture, GoBackToAnotherScreenReopensItWithTheBaseEntranceOnly) {
    TestPanel* victory = Show(UI_PANEL::VictoryScreen);
    TestPanel* defeat = Show(UI_PANEL::DefeatScreen);
    const int ownAppears = victory->ownAppears;
    const int registers = victory->registers;
    mainShows = 0;
    gui->GoBackLastScreen();
    EXPECT_EQ(mainShows, 0);
    EXPECT_EQ(gui->ScreenStack(), (Stack{victory}));
    EXPECT_TRUE(Active(victory));
    EXPECT_FALSE(Active(defeat));
    EXPECT_EQ(victory->ownAppears, ownAppears) << "the screen's own initialisation is not run";
    EXPECT_EQ(victory->registers, registers + 1) << "the base entrance registers its events";
}

// The play screen is the sole entry, so taking it off leaves nothing to return to and the main
// screen is opened instead.
TEST_F(GuiFixture, GoBackWithTheStackEmptiedOpensTheMainScreen) {
    Show(UI_PANEL::PlayScreen);
    mainShows = 0;
    gui->GoBackLastScreen();
    EXPECT_EQ(mainShows, 1);
    EXPECT_EQ(gui->GetCurrentScreen(), Panel(UI_PANEL::MainScreen));
}

TEST_F(GuiFixture, ClosingAScreenWithDismissalLeadsToTheMainScreenExceptForTheMainScreen) {
    TestPanel* main = Show(UI_PANEL::MainScreen);
    TestPanel* victory = Show(UI_PANEL::VictoryScreen);
    mainShows = 0;
    victory->Close();
    EXPECT_EQ(mainShows, 1);
    EXPECT_FALSE(Active(victory));
    // Closing does not take the screen off the stack; opening the main screen over it turns main,
    // victory into victory, main.
    EXPECT_EQ(gui->ScreenStack(), (Stack{victory, main})) << "the closed screen stays below the main screen";

    main->Close();
    EXPECT_EQ(mainShows, 1) << "closing the main screen does not reopen it";
    EXPECT_FALSE(Active(main));
}

// The main screen opening over a screen that is still playing its exit does not close it a
// second time: its events are unregistered once and its exit runs to the end.
TEST_F(GuiFixture, AScreenLeavingWithAnExitIsClosedOnce) {
    Show(UI_PANEL::MainScreen);
    TestPanel* victory = Show(UI_PANEL::VictoryScreen);
    // The exit is set to 0.5 s, so the check 0.25 s after closing falls midway, and the one a
    // further 0.35 s later, at 0.6 s, falls after its end.
    victory->animOut = ANIM_OUT::TO_TOP;
    victory->animOutTime = 0.5f;
    int exitsEnded = 0;
    victory->animOutCompletedEvent.push_back([&] { ++exitsEnded; });
    Run(0.1f);
    victory->Close();
    // The exit was counted at the close itself, not when the animation ends, and the main screen
    // opening on top in the same call must not count it again.
    EXPECT_EQ(victory->disappears, 1);
    EXPECT_TRUE(Active(victory)) << "still playing its exit";
    EXPECT_EQ(gui->GetCurrentScreen(), Panel(UI_PANEL::MainScreen));
    Run(0.25f);
    const float halfway = victory->Root->transform().localPosition().y;
    EXPECT_GT(halfway, 0.0f);
    Run(0.35f);
    EXPECT_FALSE(Active(victory));
    EXPECT_EQ(exitsEnded, 1);
    // The root is left where the exit ended, 480 units up, and is not put back when the panel is
    // hidden.
    EXPECT_FLOAT_EQ(victory->Root->transform().localPosition().y, 0.25f * 1920.0f);
}

// With no exit animation the panel is inactive as soon as Close returns, and the main screen
// opening over it still does not count a second exit.
TEST_F(GuiFixture, AScreenWithoutExitIsHiddenAtOnceAndClosedOnce) {
    Show(UI_PANEL::MainScreen);
    TestPanel* victory = Show(UI_PANEL::VictoryScreen);
    victory->Close();
    EXPECT_FALSE(Active(victory));
    EXPECT_EQ(victory->disappears, 1);
}

TEST_F(GuiFixture, AQueuedPopupWaitsForTheOpenPopupToClose) {
    TestPanel* shop = Show(UI_PANEL::PopupShop);
    int runs = 0;
    // The action opens its popup itself; the queue just decides when it is called. It runs inside
    // the shop's Close, with no frame stepped in between.
    gui->AddPopupQueue([&] {
        ++runs;
        Show(UI_PANEL::PopupRate);
    });
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(gui->QueuedPopupCount(), 1u);
    shop->Close();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(gui->GetTopPopup(), Panel(UI_PANEL::PopupRate));
    EXPECT_EQ(gui->QueuedPopupCount(), 0u);
}

// With no popup open, the first action runs as soon as it is queued. Its popup then holds back the
// second one until it is closed.
TEST_F(GuiFixture, OneCheckRunsOneQueuedOpeningAndTheNextWhenThatPopupCloses) {
    std::vector<UI_PANEL> opened;
    for (UI_PANEL id : {UI_PANEL::PopupRate, UI_PANEL::PopupSetting}) {
        // `id` is captured by value, as the second action runs after the loop has ended; `opened`
        // is shared by reference so both write to one list.
        gui->AddPopupQueue([this, id, &opened] {
            opened.push_back(id);
            Show(id);
        });
    }
    EXPECT_EQ(opened, (std::vector<UI_PANEL>{UI_PANEL::PopupRate}));
    Panel(UI_PANEL::PopupRate)->Close();
    EXPECT_EQ(opened, (std::vector<UI_PANEL>{UI_PANEL::PopupRate, UI_PANEL::PopupSetting}));
}

// An empty action is not kept, so it cannot hold up the openings queued after it.
TEST_F(GuiFixture, AnEmptyQueuedActionDoesNotBlockTheQueue) {
    TestPanel* shop = Show(UI_PANEL::PopupShop);
    int runs = 0;
    gui->AddPopupQueue({});
    gui->AddPopupQueue([&] { ++runs; });
    EXPECT_EQ(gui->QueuedPopupCount(), 1u);
    shop->Close();
    EXPECT_EQ(runs, 1);
}

// The queue goes by the list of popups and not by what is visible. A popup closed with `false` is
// hidden but still listed, so it blocks the queue until it is dismissed.
TEST_F(GuiFixture, APopupClosedWithoutDismissalStaysListedAndKeepsTheQueueWaiting) {
    TestPanel* shop = Show(UI_PANEL::PopupShop);
    int runs = 0;
    gui->AddPopupQueue([&] { ++runs; });
    shop->Close(false);
    EXPECT_FALSE(Active(shop));
    EXPECT_EQ(gui->GetTopPopup(), shop);
    EXPECT_EQ(runs, 0);
}

TEST_F(GuiFixture, AnExitAnimationDismissesAtOnceSoTheQueuedPopupOpensInTheSameCall) {
    TestPanel* shop = Show(UI_PANEL::PopupShop);
    shop->animOut = ANIM_OUT::TO_BOT;
    int runs = 0;
    gui->AddPopupQueue([&] {
        ++runs;
        Show(UI_PANEL::PopupRate);
    });
    shop->Close();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Active(shop)) << "still playing its exit";
    // The leaving popup is off the list while it is still on screen, so for a moment two popups
    // are drawn though one is listed.
    EXPECT_EQ(gui->ShowingPopups(), (std::vector<UIPanel*>{Panel(UI_PANEL::PopupRate)}));
    Run(0.6f);
    EXPECT_FALSE(Active(shop));
}

TEST_F(GuiFixture, DismissCallsOnEmptyOrUnknownPanelsDoNothing) {
    EXPECT_EQ(gui->GetCurrentScreen(), nullptr);
    EXPECT_EQ(gui->GetTopPopup(), nullptr);
    EXPECT_EQ(gui->GetPanel(UI_PANEL::PopupShop), nullptr);
    gui->DismissTopPopup();
    gui->DismissPanelByID(UI_PANEL::PopupShop);
    // Dismissing by identifier must not create the panel it was asked to dismiss.
    EXPECT_EQ(gui->GetPanel(UI_PANEL::PopupShop), nullptr);

    TestPanel* shop = Show(UI_PANEL::PopupShop);
    TestPanel* rate = Show(UI_PANEL::PopupRate);
    gui->DismissTopPopup();
    EXPECT_FALSE(Active(rate));
    gui->DismissPanelByID(UI_PANEL::PopupShop);
    EXPECT_FALSE(Active(shop));
    EXPECT_TRUE(gui->ShowingPopups().empty());
}

TEST_F(GuiFixture, ReservedIdentifiersHaveNoPanel) {
    for (UI_PANEL id : {UI_PANEL::NONE, UI_PANEL::PopupConfirm, UI_PANEL::ZV_Place_Holder})
        EXPECT_THROW(gui->NewPanel(id), std::logic_error) << UI_PANELName(id);
}

// Clearing hides the panels without dismissing them, so the stack and popup list go on naming
// panels that are inactive. A null check on the top popup does not tell whether one is visible.
TEST_F(GuiFixture, ClearGuiHidesEveryPanelAndKeepsTheBookkeeping) {
    Show(UI_PANEL::MainScreen);
    TestPanel* shop = Show(UI_PANEL::PopupShop);
    gui->ClearGUI();
    EXPECT_FALSE(Active(shop));
    EXPECT_FALSE(Active(Panel(UI_PANEL::MainScreen)));
    EXPECT_EQ(gui->GetTopPopup(), shop);
    EXPECT_EQ(gui->GetCurrentScreen(), Panel(UI_PANEL::MainScreen));
}

TEST_F(GuiFixture, LoadingOverlayShowsWhenASceneLoadStarts) {
    // The overlay starts inactive, so its being active after the dispatch can come just from the
    // manager listening to the event, with no direct call.
    rt::GameObject& overlay = runtime.createObject("Loading", &gui->LayerLoading->gameObject());
    overlay.setActive(false);
    gui->LoadingUI = &overlay;
    EventGlobalManager::Instance()->OnStartLoadScene.Dispatch();
    EXPECT_TRUE(overlay.activeSelf());
    gui->FinishLoading();
    EXPECT_FALSE(overlay.activeSelf());
}

TEST_F(GuiFixture, AfterASceneLoadTheInterfaceRendersWithTheNewMainCamera) {
    rt::GameObject& first = runtime.createObject("Main Camera");
    first.addComponent<rt::Camera>();
    gui->ReloadCamera();
    EXPECT_EQ(gui->RenderingCamera(), first.getComponent<rt::Camera>());
    // Held by a reference that can be tested after the load; a plain pointer could not tell
    // whether the panel still exists.
    const rt::Ref<UIPanel> shop = Show(UI_PANEL::PopupShop);
    // The new scene brings a camera of the same name, and the finish event is what makes the
    // manager look the main camera up again.
    runtime.loadScene([](rt::Runtime& r) { r.createObject("Main Camera").addComponent<rt::Camera>(); });
    runtime.step(kDt);
    EventGlobalManager::Instance()->OnFinishLoadScene.Dispatch();
    ASSERT_NE(gui->RenderingCamera(), nullptr);
    EXPECT_TRUE(shop) << "the manager and its panels survive the load";
    EXPECT_EQ(gui->GetPanel(UI_PANEL::PopupShop), shop.get());
    EXPECT_EQ(runtime.findObjectsOfType<rt::Camera>().front(), gui->RenderingCamera());
}

// Hiding switches off the layers and leaves the panels active, in contrast to ClearGUI, so ShowGUI
// can bring the same view back.
TEST_F(GuiFixture, HideGuiStopsDrawingScreensAndPopupsAndKeepsThemOpen) {
    TestPanel* shop = Show(UI_PANEL::PopupShop);
    gui->HideGUI();
    EXPECT_FALSE(gui->LayerPopup->enabled());
    EXPECT_FALSE(gui->LayerScreen->enabled());
    EXPECT_TRUE(Active(shop));
    gui->ShowGUI();
    EXPECT_TRUE(gui->LayerPopup->enabled());
    EXPECT_TRUE(gui->LayerScreen->enabled());
}

// Counting texts at a physics step of 0.02 s, read once per 1/60 s frame.
TEST_F(GuiFixture, TextAnimJumpsForSmallChangesAndCountsHalfWayForLargeOnes) {
    // Counted through the label façade: it remembers what is shown and writes every target.
    rt::Label& shown = gui->Root->gameObject().addComponent<rt::Label>();
    UILabel& label = gui->Root->gameObject().addComponent<UILabel>();
    label.richText = &shown;
    label.setText("start");
    gui->startSequence(GUIManager::TextAnim(label, 0, 10));
    // The speed is the change divided by 30: 10 / 30 is about 0.33 a step, too slow to count in
    // whole numbers.
    EXPECT_EQ(label.text(), "10") << "a speed of 0.33 per step writes the final text at once";
    EXPECT_EQ(shown.text(), "10");

    label.setText("start");
    // Here the speed is 300 / 30 = 10 a step. The count runs 10, 20 and so on to about 150, then
    // the final 300 is written; that takes some 15 steps of 0.02 s, or 18 frames, well within the
    // 30 run here.
    gui->startSequence(GUIManager::TextAnim(label, 0, 300));
    EXPECT_EQ(label.text(), "start");
    std::vector<int> counts;
    for (int frame = 0; frame < 30; ++frame) {
        runtime.step(kDt);
        // Frames are shorter than physics steps, so some frames show the same number as the one
        // before; repeats are skipped, as are the start and final texts.
        if (label.text() != "300" && label.text() != "start" && (counts.empty() || std::to_string(counts.back()) != label.text()))
            counts.push_back(std::stoi(label.text()));
    }
    EXPECT_EQ(label.text(), "300");
    EXPECT_EQ(shown.text(), "300");
    ASSERT_FALSE(counts.empty());
    for (size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(counts[i] % 10, 0) << counts[i];
    // The last number seen should be half of 300; one step of 10 is allowed on either side because
    // the text is read once a frame.
    EXPECT_GE(counts.back(), 140);
    EXPECT_LE(counts.back(), 160);
}

TEST_F(GuiFixture, ProgressAnimFillsFromOldToNewOverOneSecond) {
    rt::Image& bar = gui->Root->gameObject().addComponent<rt::Image>();
    gui->startSequence(GUIManager::ProgressAnim(bar, 0.2f, 0.8f));
    Run(0.5f);
    // Half way from 0.2 to 0.8 is 0.5; the tolerance of 0.03 stands for 0.05 s of the one-second
    // fill.
    EXPECT_NEAR(bar.fillAmount, 0.5f, 0.03f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.8f);
}

}  // namespace

namespace {

// The pointer rests on the middle of the screen, where the popup's window is drawn. The same spot
// is tested before opening, while open and after hiding, so the answer follows what is drawn and
// not the list of open popups.
TEST_F(GuiFixture, ThePointerIsOverTheInterfaceWhereAPanelIsDrawn) {
    rt::CanvasSystem::install(runtime, std::string(GAME_SOURCE_DIR) + "/data");
    runtime.input().movePointer({540.0f, 960.0f});
    EXPECT_FALSE(gui->HasElementAtMousePos());
    Show(UI_PANEL::PopupShop);
    EXPECT_TRUE(gui->HasElementAtMousePos());
    gui->HideGUI();
    EXPECT_FALSE(gui->HasElementAtMousePos()) << "a disabled layer is not hit";
}

// The close button of the layout sits 40 px in from the window's top-right corner (the window is
// 800 x 600, centred), and a press there reaches the button the panel wired.
TEST_F(GuiFixture, APressOnALayoutButtonReachesThePanel) {
    rt::CanvasSystem::install(runtime, std::string(GAME_SOURCE_DIR) + "/data");
    TestPanel* shop = Show(UI_PANEL::PopupShop);
    auto* close = shop->gameObject().getComponentInChildren<rt::Button>();
    ASSERT_NE(close, nullptr);
    close->addClickHandler([shop] { shop->Close(); });
    // The window's corner is at (940, 660), as pointer y grows downwards, and the button's centre
    // lies 80 px in from both edges, at (860, 740).
    const glm::vec2 closeCentre{540.0f + 400.0f - 80.0f, 960.0f - 300.0f + 80.0f};
    runtime.input().pressPointer(closeCentre);
    // Press and release each get a frame of their own, so the button sees them one after the other
    // as a click.
    runtime.step(kDt);
    runtime.input().releasePointer(closeCentre);
    runtime.step(kDt);
    EXPECT_FALSE(Active(shop));
    EXPECT_TRUE(gui->ShowingPopups().empty());
}

}  // namespace
