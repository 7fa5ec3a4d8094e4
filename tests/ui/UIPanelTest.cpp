/*
 * Drives panels through appearing, waiting and leaving, and checks position, scale, opacity and
 * events at chosen moments. OnAppear starts the entrance and, given a time, a dismiss timer; Close
 * starts the exit, and the panel is deactivated when that exit ends. Movement and scale act on
 * Root, while fades act on RootGraphic. Time advances through the fixture's Run, so each test is a
 * small timeline measured against animation lengths and the time scale.
 */
#include "ui/UIPanel.hpp"

#include <gtest/gtest.h>

#include "runtime/Transform.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/CanvasGroup.hpp"
#include "ui/GuiFixture.hpp"

namespace {

class PanelBase : public GuiFixture {
protected:
    // A popup with the given entrance and exit, not yet shown.
    TestPanel& Popup(ANIM_IN in, ANIM_OUT out) {
        // The downcast relies on the fixture's gui creating a TestPanel for this panel id.
        auto* panel = static_cast<TestPanel*>(gui->NewPanel(UI_PANEL::PopupShop));
        panel->animIn = in;
        panel->animOut = out;
        return *panel;
    }
    static glm::vec3 Position(const UIPanel& p) { return p.Root->transform().localPosition(); }
    static float Alpha(const UIPanel& p) { return p.RootGraphic->alpha; }
};

// Root is the inner "Window" node, not the panel's own object "TestPanel", so animations leave the
// outer object where it is.
TEST_F(PanelBase, LayoutBindsTheRootCanvasAndTheFadingGroup) {
    TestPanel& panel = Popup(ANIM_IN::NONE, ANIM_OUT::NONE);
    ASSERT_NE(panel.Root, nullptr);
    ASSERT_NE(panel.RootGraphic, nullptr);
    EXPECT_EQ(panel.Root->gameObject().name, "Window");
    EXPECT_EQ(panel.gameObject().name, "TestPanel");
}

TEST_F(PanelBase, EntranceFromTheBottomFadesInFasterThanItMoves) {
    TestPanel& panel = Popup(ANIM_IN::FROM_BOT, ANIM_OUT::NONE);
    int completed = 0;
    panel.animInCompletedEvent.push_back([&] { ++completed; });
    panel.OnAppear(0.0f);
    // The entrance starts a full screen height of 1920 below its resting place, and already in the
    // same call.
    EXPECT_FLOAT_EQ(Position(panel).y, -1920.0f);
    EXPECT_FLOAT_EQ(Alpha(panel), 0.0f);
    // At 0.375 seconds the fade is done while the panel is still moving; the move arrives at 0.5,
    // so the fade takes no more than three quarters of it.
    Run(0.375f);
    EXPECT_NEAR(Alpha(panel), 1.0f, 1e-4f);
    EXPECT_LT(Position(panel).y, 0.0f);
    EXPECT_EQ(completed, 0);
    Run(0.125f);
    EXPECT_NEAR(Position(panel).y, 0.0f, 1e-3f);
    // Completion is checked with room to spare, which also shows that the event does not fire a
    // second time.
    Run(0.5f);
    EXPECT_EQ(completed, 1);
}

TEST_F(PanelBase, EntranceStartStateShowsDuringTheDelay) {
    struct Case {
        ANIM_IN kind;
        glm::vec3 start;
    };
    // Vertical entrances start one screen height away, 1920, and horizontal ones one screen width,
    // 1080.
    const Case cases[] = {
        {ANIM_IN::FROM_TOP, {0.0f, 1920.0f, 0.0f}},
        {ANIM_IN::FROM_LEFT, {-1080.0f, 0.0f, 0.0f}},
        {ANIM_IN::FROM_RIGHT, {1080.0f, 0.0f, 0.0f}},
        {ANIM_IN::FROM_BOT, {0.0f, -1920.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        TestPanel& panel = Popup(c.kind, ANIM_OUT::NONE);
        panel.delayAnimIn = 0.2f;
        panel.OnAppear(0.0f);
        EXPECT_EQ(Position(panel), c.start);
        // 0.18 seconds stays just short of the 0.2 second delay, so the start state must hold
        // without any drift.
        Run(0.18f);
        EXPECT_EQ(Position(panel), c.start) << "nothing moves during the delay";
        EXPECT_FLOAT_EQ(Alpha(panel), 0.0f);
        Run(1.0f);
        EXPECT_NEAR(glm::length(Position(panel)), 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);
    }
}

TEST_F(PanelBase, ScaleAndFadeEntrances) {
    TestPanel& scaled = Popup(ANIM_IN::FROM_SCALE, ANIM_OUT::NONE);
    int completed = 0;
    scaled.animInCompletedEvent.push_back([&] { ++completed; });
    scaled.OnAppear(0.0f);
    EXPECT_FLOAT_EQ(scaled.Root->transform().localScale().x, 0.94f);
    EXPECT_FLOAT_EQ(Alpha(scaled), 0.0f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(scaled.Root->transform().localScale().x, 1.0f);
    EXPECT_EQ(completed, 1);

    // The same panel appears again with another entrance. Its completion handler stays registered,
    // so the count goes on to 2.
    scaled.animIn = ANIM_IN::FADE_ALPHA;
    scaled.OnAppear(0.0f);
    EXPECT_FLOAT_EQ(Alpha(scaled), 0.0f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(Alpha(scaled), 1.0f);
    EXPECT_EQ(completed, 2);
}

TEST_F(PanelBase, FadesWithoutAGroupDoNothing) {
    TestPanel& panel = Popup(ANIM_IN::FADE_ALPHA, ANIM_OUT::FADE_ALPHA);
    // Both fades need the group; without it the entrance neither runs nor reports that it
    // finished.
    panel.RootGraphic = nullptr;
    int completed = 0;
    panel.animInCompletedEvent.push_back([&] { ++completed; });
    panel.OnAppear(0.0f);
    Run(1.0f);
    EXPECT_EQ(completed, 0) << "no entrance, no completion";
    panel.Close();
    Run(1.0f);
    EXPECT_TRUE(Active(&panel)) << "a fade-out without a group never hides the panel";
}

TEST_F(PanelBase, CloseWithoutExitHidesInTheSameCall) {
    TestPanel& panel = Popup(ANIM_IN::NONE, ANIM_OUT::NONE);
    panel.OnAppear(0.0f);
    panel.Close();
    // Checked without a Run in between: with no exit animation, Close must hide the panel itself.
    EXPECT_FALSE(Active(&panel));
    EXPECT_EQ(panel.disappears, 1);
}

TEST_F(PanelBase, ExitsMoveAQuarterScreenAwayAndHide) {
    struct Case {
        ANIM_OUT kind;
        glm::vec3 end;
    };
    // Exits travel a quarter of the screen, 0.25 * 1920 = 480 or 0.25 * 1080 = 270, unlike
    // entrances, which cover the full distance.
    const Case cases[] = {
        {ANIM_OUT::TO_TOP, {0.0f, 480.0f, 0.0f}},
        {ANIM_OUT::TO_LEFT, {-270.0f, 0.0f, 0.0f}},
        {ANIM_OUT::TO_RIGHT, {270.0f, 0.0f, 0.0f}},
        {ANIM_OUT::TO_BOT, {0.0f, -480.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        TestPanel& panel = Popup(ANIM_IN::NONE, c.kind);
        panel.Root->transform().setLocalPosition(glm::vec3(0.0f));
        panel.OnAppear(0.0f);
        int exits = 0;
        // Assigning replaces the whole handler list, so no handler is left holding a reference to
        // the counter of an earlier pass.
        panel.animOutCompletedEvent = {[&] { ++exits; }};
        panel.Close();
        // Until the exit has played, the panel stays active and is merely marked as leaving.
        EXPECT_TRUE(Active(&panel));
        EXPECT_TRUE(panel.IsLeaving());
        Run(0.6f);
        EXPECT_FALSE(Active(&panel));
        EXPECT_EQ(Position(panel), c.end);
        EXPECT_FLOAT_EQ(Alpha(panel), 0.0f);
        EXPECT_EQ(exits, 1);
    }
}

// OnAppear resets scale and opacity, not the position the exit left.
TEST_F(PanelBase, ReappearingAfterAnExitKeepsTheExitPosition) {
    TestPanel& panel = Popup(ANIM_IN::NONE, ANIM_OUT::TO_TOP);
    panel.OnAppear(0.0f);
    panel.Close();
    Run(0.6f);
    Show(UI_PANEL::PopupShop);
    EXPECT_FLOAT_EQ(Position(panel).y, 0.25f * 1920.0f);
    EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);
    EXPECT_TRUE(Active(&panel));
}

TEST_F(PanelBase, ShowingAgainWhileLeavingCancelsTheExit) {
    TestPanel& panel = Popup(ANIM_IN::FROM_SCALE, ANIM_OUT::TO_SCALE);
    panel.OnAppear(0.0f);
    Run(0.6f);
    panel.Close();
    Run(0.2f);
    Show(UI_PANEL::PopupShop);
    // A full second gives a leftover exit time to hide the panel or disturb its scale and opacity,
    // if showing it again had not cancelled it.
    Run(1.0f);
    EXPECT_TRUE(Active(&panel));
    EXPECT_FLOAT_EQ(panel.Root->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);
}

TEST_F(PanelBase, DismissTimerClosesAfterGameTimeOnly) {
    TestPanel* panel = Show(UI_PANEL::PopupShop, 3.0f);
    // Five paused seconds exceed the 3 second timer yet must not count. After that 2.9 seconds of
    // game time leave it open and 3.1 close it.
    runtime.time().timeScale = 0.0f;
    Run(5.0f);
    EXPECT_TRUE(Active(panel)) << "game time stands still";
    runtime.time().timeScale = 1.0f;
    Run(2.9f);
    EXPECT_TRUE(Active(panel));
    Run(0.2f);
    EXPECT_FALSE(Active(panel));
    EXPECT_TRUE(gui->ShowingPopups().empty());
}

TEST_F(PanelBase, EventsAreRegisteredOnEveryAppearanceAndUnregisteredOnEveryClose) {
    TestPanel* panel = Show(UI_PANEL::PopupShop);
    panel->Close();
    Show(UI_PANEL::PopupShop);
    // Two appearances give two registrations, while the single Close gives one disappearance.
    EXPECT_EQ(panel->registers, 2);
    EXPECT_EQ(panel->disappears, 1);
}

TEST_F(PanelBase, UnscaledPanelsAnimateWhileTheGameIsPaused) {
    struct Case {
        bool unscaleTime;
        bool arrives;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        TestPanel& panel = Popup(ANIM_IN::FROM_TOP, ANIM_OUT::NONE);
        panel.unscaleTime = c.unscaleTime;
        // The pause is in place before the entrance starts, so a panel on game time cannot move at
        // all during the 0.6 seconds.
        runtime.time().timeScale = 0.0f;
        panel.OnAppear(0.0f);
        Run(0.6f);
        EXPECT_EQ(Position(panel).y == 0.0f, c.arrives) << c.unscaleTime;
        runtime.time().timeScale = 1.0f;
        // With time running again, an entrance that was held back can finish before the next case
        // begins.
        Run(0.6f);
    }
}

// Kept as the game has always behaved: a close timer that runs out while the panel is already
// leaving closes it again, and the exit starts over from where it is.
TEST_F(PanelBase, ACloseTimerFiringDuringTheExitClosesAgain) {
    TestPanel& panel = Popup(ANIM_IN::NONE, ANIM_OUT::TO_TOP);
    panel.animOutTime = 1.0f;
    panel.Root->transform().setLocalPosition(glm::vec3(0.0f));
    panel.OnAppear(0.5f);
    Run(0.25f);
    // The exit begins at 0.25 seconds and would end at 1.25. The timer fires at 0.5 and restarts
    // it, so at 0.75 there are two disappearances and the panel is still active.
    panel.Close();
    Run(0.5f);
    EXPECT_EQ(panel.disappears, 2);
    EXPECT_TRUE(Active(&panel));
    // This reaches 1.95 seconds, past the restarted exit's end at 1.5. The panel stops at 480 and
    // not further, so the target is fixed and not added to where the restart began.
    Run(1.2f);
    EXPECT_FALSE(Active(&panel));
    EXPECT_FLOAT_EQ(Position(panel).y, 480.0f);
}

}  // namespace
