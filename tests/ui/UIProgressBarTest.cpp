/*
 * Tests a progress bar that animates toward a new value either by the image's fill amount or, when
 * Sliced is set, by the foreground's width. A plain decrease runs on to full and starts again from
 * empty; the reversed flag makes it go straight down instead. Each test settles the bar, sets a
 * value and samples it frame by frame around the turning point. The thumb follows the fill amount
 * in fill mode.
 */
#include "ui/UIProgressBar.hpp"

#include <gtest/gtest.h>

#include "WidgetFixture.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/RectTransform.hpp"

class UIProgressBarTest : public WidgetFixture {
protected:
    static constexpr float kWidth = 400.0f;

    void SetUp() override {
        rt::GameObject& o = makeUI("Bar", nullptr, {kWidth, 40.0f});
        bg = &o.addComponent<rt::Image>();
        rt::GameObject& fgObject = makeUI("FG", &o, {kWidth, 40.0f});
        fg = &fgObject.addComponent<rt::Image>();
        fg->type = rt::Image::Type::Filled;
        fg->fillAmount = 0.0f;
        fgRect = fgObject.getComponent<rt::RectTransform>();
        rt::GameObject& thumbObject = makeUI("Thumb", &o, {20.0f, 60.0f});
        // The multiplication clears y and the addition sets it to 7, an offset that the thumb test
        // later expects to survive each move along x.
        thumbObject.transform().setLocalPosition(thumbObject.transform().localPosition() * glm::vec3(1, 0, 1) + glm::vec3(0, 7, 0));
        thumb = &thumbObject.addComponent<rt::Image>();
        bar = &o.addComponent<UIProgressBar>();
        bar->FG = fg;
        bar->BG = bg;
        bar->Thumb = thumb;
        // One frame lets the components start before a test changes any value.
        runtime.step(kDt);
    }
    // Settles the bar at `value` in the current mode.
    void settleAt(float value) {
        // The reversed flag avoids the wrap, so the bar goes directly to the value from wherever
        // it was.
        bar->SetValue(value, true);
        run(UIProgressBar::kAnimationSeconds);
    }
    // Puts both modes on the same 0 to 1 scale, so one test body can check either.
    float shown() const { return bar->Sliced ? fgRect->size.x / kWidth : fg->fillAmount; }

    rt::Image* bg = nullptr;
    rt::Image* fg = nullptr;
    rt::Image* thumb = nullptr;
    rt::RectTransform* fgRect = nullptr;
    UIProgressBar* bar = nullptr;
};

TEST_F(UIProgressBarTest, ADecreaseWrapsAroundInFillModeUnlessReversed) {
    settleAt(0.8f);
    bar->SetValue(0.2f);
    // From 0.8 to 0.2 the 0.3 second animation splits in half: 0.8 to 1, then 0 to 0.2. One frame
    // before the middle the bar is nearly full, and one frame later nearly empty.
    run(0.15f - kDt);
    EXPECT_GT(fg->fillAmount, 0.95f);  // filling toward full
    run(kDt);
    EXPECT_LT(fg->fillAmount, 0.05f);  // started again from empty
    run(0.15f);
    EXPECT_FLOAT_EQ(fg->fillAmount, 0.2f);
    EXPECT_FLOAT_EQ(bar->value(), 0.2f);

    settleAt(0.8f);
    bar->SetValue(0.2f, true);
    float last = fg->fillAmount;
    // Reversed, the value may never rise and never drop below the target on its way down.
    for (int frame = 0; frame < 18; ++frame) {
        runtime.step(kDt);
        EXPECT_LE(fg->fillAmount, last);
        EXPECT_GE(fg->fillAmount, 0.2f);
        last = fg->fillAmount;
    }
    EXPECT_FLOAT_EQ(fg->fillAmount, 0.2f);
}

TEST_F(UIProgressBarTest, FromFullAFillBarRestartsFromEmptyAndAWidthBarShrinks) {
    struct Case {
        bool sliced;
        float lowestSeen;  // bound on the smallest value shown on the way
    };
    // From 1.0 to 0.5 there is nothing left to fill. The fill bar therefore jumps to empty and
    // grows, while the width bar shrinks and must not pass below 0.5; the bound of 0 leaves the
    // fill case free.
    for (const Case c : {Case{false, 0.0f}, Case{true, 0.5f}}) {
        bar->Sliced = c.sliced;
        settleAt(1.0f);
        ASSERT_FLOAT_EQ(shown(), 1.0f);
        bar->SetValue(0.5f);
        runtime.step(kDt);
        if (c.sliced)
            EXPECT_GT(shown(), 0.5f);
        else
            EXPECT_LT(shown(), 0.5f);
        float lowest = shown();
        for (int frame = 1; frame < 18; ++frame) {
            runtime.step(kDt);
            lowest = std::min(lowest, shown());
        }
        EXPECT_GE(lowest, c.lowestSeen);
        EXPECT_FLOAT_EQ(shown(), 0.5f) << c.sliced;
    }
}

TEST_F(UIProgressBarTest, WidthModeGrowsToTheBackgroundShareAndWrapsOnADecrease) {
    bar->Sliced = true;
    // The foreground was built at its full 400, so it is emptied first to make this an increase:
    // 0.75 * 400 = 300.
    fgRect->size.x = 0.0f;
    bar->SetValue(0.75f);
    run(0.3f);
    EXPECT_FLOAT_EQ(fgRect->size.x, 300.0f);
    EXPECT_FLOAT_EQ(fgRect->size.y, 40.0f);
    bar->SetValue(0.25f);  // rest 100, new 100: half the time each way
    run(0.15f - kDt);
    EXPECT_GT(fgRect->size.x, 300.0f);
    run(kDt);
    EXPECT_LT(fgRect->size.x, 50.0f);
    run(0.15f);
    EXPECT_FLOAT_EQ(fgRect->size.x, 100.0f);
    EXPECT_FLOAT_EQ(fgRect->size.y, 40.0f);
}

// Both ends of the range meet here: a wrap from full to a target of zero must come to rest at
// empty, not at full.
TEST_F(UIProgressBarTest, FromFullToEmptyShowsEmpty) {
    for (const bool sliced : {false, true}) {
        bar->Sliced = sliced;
        settleAt(1.0f);
        bar->SetValue(0.0f);
        run(0.3f);
        EXPECT_FLOAT_EQ(shown(), 0.0f) << sliced;
    }
}

TEST_F(UIProgressBarTest, SettingFromAnOldValueJumpsThereFirst) {
    settleAt(0.9f);
    // The arguments are the old value, the new value and the reversed flag. After one frame the
    // bar is just above 0.2, with nothing left of the 0.9 it showed before.
    bar->SetValue(0.2f, 0.6f, false);
    runtime.step(kDt);
    EXPECT_GE(fg->fillAmount, 0.2f);
    EXPECT_LT(fg->fillAmount, 0.3f);
    run(0.3f);
    EXPECT_FLOAT_EQ(fg->fillAmount, 0.6f);
    EXPECT_FLOAT_EQ(bar->value(), 0.6f);
}

TEST_F(UIProgressBarTest, TheThumbFollowsTheFillAndHidesNearFull) {
    struct Case {
        float fill;
        bool shown;
        float x;
    };
    // The thumb sits at (fill - 0.5) * 400, so 0.25 gives -100 and 0 gives -200. At 0.97 it is
    // hidden and not moved, which is why x stays 0 and not 188.
    const Case cases[] = {{0.97f, false, 0.0f}, {0.5f, true, 0.0f}, {0.0f, true, -0.5f * kWidth}, {0.25f, true, -100.0f}};
    for (const Case& c : cases) {
        // Clears x but keeps y and z, so a position left by the previous case cannot pass for a
        // correct one.
        thumb->transform().setLocalPosition(thumb->transform().localPosition() * glm::vec3(0, 1, 1));
        fg->fillAmount = c.fill;
        runtime.step(kDt);
        EXPECT_EQ(thumb->enabled(), c.shown) << c.fill;
        EXPECT_FLOAT_EQ(thumb->transform().localPosition().x, c.x) << c.fill;
        EXPECT_FLOAT_EQ(thumb->transform().localPosition().y, 7.0f);
    }
    bar->Sliced = true;  // width mode never moves the thumb
    thumb->transform().setLocalPosition(thumb->transform().localPosition() * glm::vec3(0, 1, 1));
    fg->fillAmount = 0.0f;
    runtime.step(kDt);
    EXPECT_FLOAT_EQ(thumb->transform().localPosition().x, 0.0f);
}
