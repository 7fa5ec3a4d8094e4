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
    play(choice, 60, 20.0);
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
