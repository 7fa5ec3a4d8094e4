/*
 * Sends pointer input through the canvas system and checks who receives it: raycast order, button
 * clicks, the on-screen joystick and the test for a pointer over the interface. Points are in
 * canvas pixels with y down, whereas elements are placed with y up, so an element at y -500 is hit
 * at 960 + 500 = 1460. Input is queued on the runtime's input object and takes effect on buttons
 * and the joystick in the next step, so the tests alternate between the two.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/CanvasGroup.hpp"
#include "runtime/ui/CanvasScaler.hpp"
#include "runtime/ui/OnScreenJoystick.hpp"
#include "util/PointerHandler.hpp"

class Pointer : public UiFixture {
protected:
    // A full-canvas joystick on the lowest layer, as the match builds it.
    rt::OnScreenJoystick& makeJoystick() {
        rt::GameObject& canvas = makeCanvas("Match");
        // Covers the whole canvas, so a press that nothing above it takes can reach the joystick.
        rt::GameObject& o = rt::createStretchedUIObject(runtime, "Joystick", &canvas);
        auto& joystick = o.addComponent<rt::OnScreenJoystick>();
        joystick.range = 100.0f;
        joystick.deadZone = 0.2f;
        joystick.startArea = 0.5f;
        // Anchored to the lower left corner, so its anchored position reads as canvas pixels from
        // that corner with y up.
        rt::GameObject& base = rt::createUIObject(runtime, "Base", &o, {0, 0}, {0, 0}, {200, 200});
        // The graphics must not be hit themselves, or they would come before the joystick in a
        // raycast. The knob gets the same setting.
        base.addComponent<rt::Image>().raycastTarget = false;
        rt::GameObject& knob = rt::createUIObject(runtime, "Knob", &base, {0.5f, 0.5f}, {0, 0}, {80, 80});
        knob.addComponent<rt::Image>().raycastTarget = false;
        joystick.base = &base;
        joystick.knob = &knob;
        // Stays hidden until a drag begins; the joystick shows it where the press lands.
        base.setActive(false);
        return joystick;
    }
    // Returns the hits with the topmost first, in a new list for each call.
    std::vector<rt::GameObject*> hitsAt(glm::vec2 p) {
        std::vector<rt::GameObject*> hits;
        system.raycast(p, hits);
        return hits;
    }
};

// The hit order must be the reverse of the paint order, across canvases as well as within one
// tree.
TEST_F(Pointer, TheTopmostElementIsHitFirst) {
    rt::GameObject& screens = makeCanvas("Screens", rt::CanvasLayer::Screen);
    rt::GameObject& popups = makeCanvas("Popups", rt::CanvasLayer::Popup);
    rt::GameObject& popup = makeBox("Popup", popups, {0, 0}, {400, 400});  // created first, drawn above
    rt::GameObject& back = makeBox("Back", screens, {0, 0}, {1000, 1000});
    rt::GameObject& front = makeBox("Front", back, {0, 0}, {100, 100});
    // Lies over the middle of the popup and would be the first hit there if its group did not let
    // rays through.
    rt::GameObject& passThrough = makeBox("Pass", popups, {0, 0}, {50, 50});
    passThrough.addComponent<rt::CanvasGroup>().blocksRaycasts = false;
    rt::GameObject& label = rt::createUIObject(runtime, "Text", &popups, {0.5f, 0.5f}, {0, 0}, {50, 50});
    label.addComponent<rt::Label>().setText("not a target");

    // Neither the box in the non-blocking group nor the text shows up, although both lie at this
    // point. A child comes before its parent because it is drawn over it.
    EXPECT_EQ(hitsAt({540, 960}), (std::vector<rt::GameObject*>{&popup, &front, &back}));
    // 340 below the centre: outside the popup, which reaches 200, and the front box, which reaches
    // 50, but inside the back one, which reaches 500.
    EXPECT_EQ(hitsAt({540, 1300}), (std::vector<rt::GameObject*>{&back}));
    // The back box starts at x 40, so this corner is empty.
    EXPECT_TRUE(hitsAt({10, 10}).empty());
    // An inactive canvas takes its elements out of the raycast, and what lay beneath moves up.
    popups.setActive(false);
    EXPECT_EQ(hitsAt({540, 960}), (std::vector<rt::GameObject*>{&front, &back}));
    // The pointer is in canvas pixels whatever the window: the same point hits at half size.
    system.setWindowSize({540, 960});
    EXPECT_EQ(hitsAt({540, 1300}), (std::vector<rt::GameObject*>{&back}));
}

TEST_F(Pointer, ButtonsClickOnReleaseOverThemAndIgnorePressesWhenDisabled) {
    rt::GameObject& canvas = makeCanvas("Canvas");
    rt::GameObject& o = makeBox("Button", canvas, {0, 0}, {300, 150});
    auto& button = o.addComponent<rt::Button>();
    // It covers x 515..565 and y 935..985, so the presses at the centre land on it first and have
    // to be passed up to the parent.
    makeBox("Icon", o, {0, 0}, {50, 50});  // presses on a child reach the button
    int clicks = 0;
    button.addClickHandler([&] { ++clicks; });
    runtime.step(kDt);

    struct Case {
        const char* what;
        bool interactable;
        bool groupInteractable;
        glm::vec2 press, release;
        int clicks;
    };
    const Case cases[] = {
        {"press and release on it", true, true, {540, 960}, {560, 970}, 1},
        {"on the child", true, true, {540, 960}, {540, 960}, 1},
        {"released elsewhere", true, true, {540, 960}, {100, 100}, 0},
        {"pressed elsewhere", true, true, {100, 100}, {540, 960}, 0},
        {"not interactable", false, true, {540, 960}, {540, 960}, 0},
        {"group not interactable", true, false, {540, 960}, {540, 960}, 0},
    };
    // Sits on the canvas, above the button, so a click needs both the button's own flag and that
    // of a group higher in the tree.
    auto& group = canvas.addComponent<rt::CanvasGroup>();
    for (const Case& c : cases) {
        clicks = 0;
        button.interactable = c.interactable;
        group.interactable = c.groupInteractable;
        runtime.input().pressPointer(c.press);
        runtime.step(kDt);
        // Expected to be down only when both flags allow it and the press was at the centre; a
        // press that starts elsewhere never marks the button.
        EXPECT_EQ(button.pressed(), c.interactable && c.groupInteractable && c.press == glm::vec2(540, 960)) << c.what;
        runtime.input().releasePointer(c.release);
        runtime.step(kDt);
        // Releasing clears the pressed state even away from the button, where no click is counted.
        EXPECT_FALSE(button.pressed()) << c.what;
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(Pointer, RemovedHandlersStopHearingClicks) {
    rt::GameObject& canvas = makeCanvas("Canvas");
    auto& button = makeBox("Button", canvas, {0, 0}, {300, 150}).addComponent<rt::Button>();
    std::vector<int> heard;
    // The id is kept because it is what later removes this one handler and leaves the other.
    const rt::Button::HandlerId first = button.addClickHandler([&] { heard.push_back(1); });
    button.addClickHandler([&] { heard.push_back(2); });
    runtime.step(kDt);
    tap({540, 960});
    EXPECT_EQ(heard, (std::vector<int>{1, 2})) << "in the order they were added";
    button.removeClickHandler(first);
    tap({540, 960});
    // The second tap adds a single 2, so the remaining handler still hears clicks exactly once.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 2}));
    button.removeAllClickHandlers();
    tap({540, 960});
    EXPECT_EQ(heard.size(), 3u);
}

// The scale is the smaller of width / 1080 and height / 1920, so the reference frame always fits
// and the spare side grows. For 540x1170 that is 0.5 from the width, and the height becomes 1170 /
// 0.5 = 2340.
TEST(CanvasScaler, WindowPointsMapToCanvasPixels) {
    struct Case {
        glm::ivec2 window;
        float scale;
        glm::vec2 canvas;
    };
    const Case cases[] = {{{1080, 1920}, 1.0f, {1080, 1920}},
                          {{540, 960}, 0.5f, {1080, 1920}},
                          {{540, 1170}, 0.5f, {1080, 2340}},   // a taller phone: a taller canvas
                          {{1920, 1080}, 0.5625f, {3413.333f, 1920}}};  // a landscape window: a wider one
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(rt::canvasScale(c.window), c.scale);
        EXPECT_NEAR(rt::canvasSize(c.window).x, c.canvas.x, 1e-2f);
        EXPECT_NEAR(rt::canvasSize(c.window).y, c.canvas.y, 1e-2f);
        // The far corner of the window must land on the far corner of the canvas, which ties the
        // point conversion to the canvas size.
        const glm::vec2 corner = rt::windowToCanvas(glm::vec2(c.window), c.window);
        EXPECT_NEAR(corner.x, c.canvas.x, 1e-2f);
        EXPECT_NEAR(corner.y, c.canvas.y, 1e-2f);
        EXPECT_EQ(rt::canvasToWindow(rt::windowToCanvas({100, 200}, c.window), c.window), glm::vec2(100, 200));
    }
}

// No step runs between moving the pointer and asking, so the answer must come from the pointer's
// current position.
TEST_F(Pointer, PointerOverUIMeansAnElementOnTheUILayer) {
    rt::GameObject& canvas = makeCanvas("Canvas");
    rt::GameObject& box = makeBox("Box", canvas, {0, 0}, {200, 200});
    runtime.input().movePointer({540, 960});
    EXPECT_TRUE(PointerHandler::IsPointerOverUI());
    // The box is still under the pointer, but an element on layer 0 does not count as interface.
    box.layer = 0;
    EXPECT_FALSE(PointerHandler::IsPointerOverUI());
    runtime.input().movePointer({50, 50});
    EXPECT_FALSE(PointerHandler::IsPointerOverUI());
}

// First checks the mapping from offset to axes on its own, then the same settings through a real
// drag.
TEST_F(Pointer, JoystickHasADeadZoneAndARange) {
    rt::OnScreenJoystick& joystick = makeJoystick();
    struct Case {
        glm::vec2 offset;  // canvas pixels, y down
        glm::vec2 axes;
    };
    // The strength is (length - 20) / (100 - 20), held between 0 and 1, so an offset of 60 gives
    // 40 / 80 = 0.5. Starting at the dead zone's edge avoids a jump when the knob leaves it.
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{15, 0}, {0, 0}},        // inside the dead zone (20 of 100)
        {{20, 0}, {0, 0}},        // on its edge
        {{60, 0}, {0.5f, 0}},     // halfway between dead zone and range
        {{100, 0}, {1, 0}},       // full range
        {{300, 0}, {1, 0}},       // beyond it: still full
        {{0, -100}, {0, 1}},      // up on screen is +Vertical
        {{-60, 0}, {-0.5f, 0}},
        {{0, 60}, {0, -0.5f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 axes = joystick.axesFor(c.offset);
        EXPECT_NEAR(axes.x, c.axes.x, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(axes.y, c.axes.y, 1e-5f) << c.offset.x << "," << c.offset.y;
    }

    // A drag on the lower screen: base and knob shown where it started, axes written, the knob
    // held within the range; release hides them and zeroes the axes.
    runtime.step(kDt);
    rt::Input& input = runtime.input();
    // Drags may start in the lower half only, below y 960, as the start area is 0.5.
    input.pressPointer({500, 1500});
    runtime.step(kDt);
    ASSERT_TRUE(joystick.dragging());
    EXPECT_TRUE(joystick.base->activeSelf());
    // Measured from the bottom with y up: 1920 - 1500 = 420.
    EXPECT_EQ(joystick.base->getComponent<rt::RectTransform>()->anchoredPosition(), glm::vec2(500, 420));
    input.movePointer({500 + 300, 1500});
    runtime.step(kDt);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.0f);
    // The pointer moved 300, but the knob stops at the range of 100.
    EXPECT_EQ(joystick.knob->getComponent<rt::RectTransform>()->anchoredPosition(), glm::vec2(100, 0));
    input.releasePointer({800, 1500});
    runtime.step(kDt);
    EXPECT_FALSE(joystick.dragging());
    EXPECT_FALSE(joystick.base->activeSelf());
    EXPECT_EQ(input.axis("Horizontal"), 0.0f);
}

TEST_F(Pointer, InterfaceElementsAndTheUpperScreenDoNotStartADrag) {
    rt::OnScreenJoystick& joystick = makeJoystick();
    rt::GameObject& hud = makeCanvas("Hud", rt::CanvasLayer::Screen);
    // A plain image is enough to block the drag, since it lies on a higher layer and takes the
    // press. It covers x 390..690 and y 1360..1560.
    makeBox("Button", hud, {0, -500}, {300, 200});  // centred at y 1460 on the canvas
    runtime.step(kDt);
    struct Case {
        const char* what;
        glm::vec2 at;
        bool drags;
    };
    // Each refusal has a single cause: the first point is in the lower half but covered, the
    // second is uncovered but too high.
    const Case cases[] = {
        {"on a button", {540, 1460}, false},
        {"upper screen", {540, 400}, false},
        {"lower screen, nothing there", {200, 1600}, true},
    };
    for (const Case& c : cases) {
        runtime.input().pressPointer(c.at);
        runtime.step(kDt);
        EXPECT_EQ(joystick.dragging(), c.drags) << c.what;
        // Ends any drag, so the next case starts from a released pointer.
        runtime.input().releasePointer(c.at);
        runtime.step(kDt);
    }
}
