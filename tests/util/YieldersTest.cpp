/*
 * Checks that waits are cached by their duration rounded to hundredths, so that close durations
 * share one object. Addresses prove the sharing, and a sequence run on a real runtime shows that
 * awaiting the same object twice waits the full time twice.
 */
#include "util/Yielders.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/Runtime.hpp"

namespace {

struct Runner : rt::Component {};

}  // namespace

TEST(Yielders, DurationsRoundedToTheSameHundredthShareOneWait) {
    const rt::WaitAwaiter& wait300 = Yielders::Get(0.3f);
    EXPECT_EQ(&Yielders::Get(0.3f), &wait300);
    EXPECT_EQ(&Yielders::Get(0.304f), &wait300);
    EXPECT_EQ(&Yielders::Get(0.301f), &wait300);
    const rt::WaitAwaiter& wait310 = Yielders::Get(0.31f);
    EXPECT_EQ(&Yielders::Get(0.305f), &wait310);
    EXPECT_NE(&wait300, &wait310);
    EXPECT_EQ(wait300.kind, rt::WaitKind::ScaledSeconds);
    EXPECT_EQ(wait300.amount, static_cast<double>(0.3f));
    EXPECT_EQ(wait310.amount, static_cast<double>(0.31f));
}

TEST(Yielders, RoundKeyRoundsHalfToEven) {
    struct Case {
        float seconds;
        float key;
    };
    // 0.125, 0.375 and 0.625 are exact in binary and so true ties: 12.5 goes to 12, 37.5 to 38.
    // 0.305f lies just above 0.305, so it is no tie and goes up.
    const std::vector<Case> cases = {
        {0.3f, 0.3f},   {0.304f, 0.3f}, {0.305f, 0.31f}, {0.0f, 0.0f},   {2.0f, 2.0f},
        {0.125f, 0.12f}, {0.375f, 0.38f}, {0.625f, 0.62f}, {1.999f, 2.0f}, {0.004f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(Yielders::RoundKey(c.seconds), c.key) << c.seconds;
}

TEST(Yielders, ASequenceWaitsOnTheSharedObjects) {
    rt::Runtime runtime;
    Runner& runner = runtime.createObject("Runner").addComponent<Runner>();
    EXPECT_EQ(&Yielders::EndOffFrame(), &Yielders::EndOffFrame());
    std::vector<uint64_t> resumedAt;
    // The references are parameters, which the coroutine keeps; captures would be gone with the
    // temporary lambda.
    runner.startSequence([](rt::Runtime& r, std::vector<uint64_t>& out) -> rt::Sequence {
        co_await Yielders::Get(0.25f);
        out.push_back(r.time().frameCount);
        co_await Yielders::Get(0.25f);
        out.push_back(r.time().frameCount);
        co_await Yielders::EndOffFrame();
        out.push_back(r.time().frameCount);
    }(runtime, resumedAt));
    for (int frame = 0; frame < 40; ++frame) runtime.step(1.0f / 64.0f);  // exact in binary: 16 frames are 0.25 s
    // The end-of-frame wait resumes within frame 32 itself.
    EXPECT_EQ(resumedAt, (std::vector<uint64_t>{16, 32, 32}));
}
