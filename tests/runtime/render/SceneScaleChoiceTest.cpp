#include "runtime/render/SceneScaleChoice.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
constexpr double kBudget = 1000.0 / 60.0;

// Frames at 60 a second whose work is `workMs`, with every `spikeEvery`th frame at `spikeMs` (0: none).
void play(rt::SceneScaleChoice& choice, int frames, double workMs, int spikeEvery = 0, double spikeMs = 0.0) {
    for (int i = 0; i < frames; ++i) {
        const double work = spikeEvery > 0 && i % spikeEvery == 0 ? spikeMs : workMs;
        choice.record(std::max(kBudget, work), work, kBudget);
    }
}

rt::SceneScaleChoice choiceAt(float slowScale) {
    rt::SceneScaleChoice choice;
    choice.setSlowScale(slowScale);
    return choice;
}
}  // namespace

TEST(SceneScaleChoice, FramesWithinTheBudgetKeepTheFullWindow) {
    struct Case {
        const char* what;
        double workMs;
        int spikeEvery;
        double spikeMs;
    };
    const Case cases[] = {
        {"steady", 12.0, 0, 0.0},
        {"just under the budget", 16.5, 0, 0.0},
        {"a long frame in thirty (under a twentieth)", 10.0, 30, 40.0},
    };
    for (const Case& c : cases) {
        rt::SceneScaleChoice choice = choiceAt(0.75f);
        play(choice, 600, c.workMs, c.spikeEvery, c.spikeMs);
        EXPECT_EQ(choice.scale(), 1.0f) << c.what;
    }
}

TEST(SceneScaleChoice, ASecondOfLongFramesSwitchesToTheSlowScale) {
    rt::SceneScaleChoice choice = choiceAt(0.75f);
    play(choice, 30, 20.0);  // half a second over: not judged yet
    EXPECT_EQ(choice.scale(), 1.0f);
    play(choice, 30, 20.0);
    EXPECT_EQ(choice.scale(), 0.75f);
    // One long frame in ten is more than a twentieth of them.
    rt::SceneScaleChoice spiky = choiceAt(0.75f);
    play(spiky, 120, 10.0, 10, 30.0);
    EXPECT_EQ(spiky.scale(), 0.75f);
}

TEST(SceneScaleChoice, GoesBackOnlyAfterThreeCalmSeconds) {
    rt::SceneScaleChoice choice = choiceAt(0.75f);
    play(choice, 50, 20.0);  // a second over: the next second is all at the slow scale
    ASSERT_EQ(choice.scale(), 0.75f);
    // 9 ms at three quarters of the pixels could be 16 ms at all of them: it stays.
    play(choice, 600, 9.0);
    EXPECT_EQ(choice.scale(), 0.75f);
    // 5 ms could be at most 8.9 ms: back after a measured second and three calm ones.
    play(choice, 200, 5.0);
    EXPECT_EQ(choice.scale(), 0.75f);
    play(choice, 60, 5.0);
    EXPECT_EQ(choice.scale(), 1.0f);
    // and down again when frames run long again
    play(choice, 60, 20.0);
    EXPECT_EQ(choice.scale(), 0.75f);
}

// Going back counts on what the switch was measured to save (the stretch to the window costs too,
// so half the width and height saves less than three quarters), at most the pixels left out.
TEST(SceneScaleChoice, GoesBackByWhatTheSwitchWasMeasuredToSave) {
    struct Case {
        const char* what;
        double slowMs;     // the second after the switch from 20 ms frames
        double lighterMs;  // then frames get lighter
        bool goesBack;
    };
    const Case cases[] = {
        {"saved a fifth: 10 ms is 12.5 at the full window", 16.0, 10.0, true},
        {"saved nothing: 14 ms is 14 at the full window", 20.0, 14.0, true},
        {"saved three quarters: 5 ms could be 20 at the full window", 5.0, 5.0, false},
        {"saved more than the pixels (the scene got lighter too): 2 ms is at most 8", 2.0, 2.0, true},
    };
    for (const Case& c : cases) {
        rt::SceneScaleChoice choice = choiceAt(0.5f);
        play(choice, 50, 20.0);
        ASSERT_EQ(choice.scale(), 0.5f) << c.what;
        play(choice, 60, c.slowMs);  // the measured second
        ASSERT_EQ(choice.scale(), 0.5f) << c.what;
        play(choice, 600, c.lighterMs);
        EXPECT_EQ(choice.scale(), c.goesBack ? 1.0f : 0.5f) << c.what;
    }
}

TEST(SceneScaleChoice, ASlowScaleOfOneNeverLowersTheWindow) {
    rt::SceneScaleChoice choice = choiceAt(1.0f);
    play(choice, 300, 40.0);
    EXPECT_EQ(choice.scale(), 1.0f);
    // and setting it to one while slow goes back at once
    rt::SceneScaleChoice slow = choiceAt(0.5f);
    play(slow, 60, 40.0);
    ASSERT_EQ(slow.scale(), 0.5f);
    slow.setSlowScale(1.0f);
    EXPECT_EQ(slow.scale(), 1.0f);
}
