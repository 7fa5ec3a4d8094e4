/*
 * Drives the runtime's tweens with hand-picked time steps and compares the values they write with
 * numbers worked out beforehand. A helper builds a linear tween over a component's float, so
 * progress is simply elapsed time over duration. The tests build their own runtime and advance it
 * with step(), except the last, which calls the manager's update() directly to fix exactly what
 * falls within one update.
 */
#include <gtest/gtest.h>

#include "runtime/Runtime.hpp"

namespace {
struct Target : rt::Component {
    float value = 0.0f;
};

// Takes the start value from the target at the time of the call, not when the tween starts. The
// setter and completion hold a reference and a pointer, so the target and the flag must outlive
// their last call; the guard ties the tween to the target's life.
rt::TweenSpec linear(Target& t, float to, float duration, bool* completed = nullptr) {
    rt::TweenSpec s;
    s.target = &t;
    s.guard = t.lifeToken();
    s.from = t.value;
    s.to = to;
    s.duration = duration;
    s.ease = rt::Ease::Linear;
    s.setter = [&t](float v) { t.value = v; };
    if (completed) s.onComplete = [completed] { *completed = true; };
    return s;
}
}  // namespace

TEST(TweenManager, RunsToItsEndAndCompletesOnce) {
    rt::Runtime rt;
    auto& t = rt.createObject("o").addComponent<Target>();
    bool done = false;
    rt.tweens().start(linear(t, 10.0f, 1.0f, &done));
    for (int i = 0; i < 5; ++i) rt.step(0.1f);
    EXPECT_NEAR(t.value, 5.0f, 1e-4);
    EXPECT_FALSE(done);
    // Eleven steps make 1.1 s, past the 1 s duration, so rounding in the summed steps cannot leave
    // the tween just short; the value must stop at 10, not reach 11.
    for (int i = 0; i < 6; ++i) rt.step(0.1f);
    EXPECT_FLOAT_EQ(t.value, 10.0f);
    EXPECT_TRUE(done);
    EXPECT_EQ(rt.tweens().activeCount(), 0);
}

TEST(TweenManager, KillWithOrWithoutCompleting) {
    struct Case {
        bool complete;
        float expectedValue;
        bool expectedCompleted;
    };
    // Two steps of 0.1 s bring the value to 2. A plain kill leaves it there without the callback;
    // a completing kill jumps to 10 and calls it.
    for (const Case c : {Case{false, 2.0f, false}, Case{true, 10.0f, true}}) {
        rt::Runtime rt;
        auto& t = rt.createObject("o").addComponent<Target>();
        bool done = false;
        rt.tweens().start(linear(t, 10.0f, 1.0f, &done));
        for (int i = 0; i < 2; ++i) rt.step(0.1f);
        EXPECT_EQ(rt.tweens().kill(&t, c.complete), 1);
        for (int i = 0; i < 20; ++i) rt.step(0.1f);
        EXPECT_NEAR(t.value, c.expectedValue, 1e-4);
        EXPECT_EQ(done, c.expectedCompleted);
    }
}

TEST(TweenManager, TimeModesAndDefaults) {
    rt::Runtime rt;
    auto& game = rt.createObject("a").addComponent<Target>();
    auto& real = rt.createObject("b").addComponent<Target>();
    auto& byDefault = rt.createObject("c").addComponent<Target>();
    EXPECT_EQ(rt.tweens().defaultEase(), rt::Ease::OutQuad);
    // Started before the default changes, so it must keep scaled time and stay at 0 while
    // timeScale is 0.
    rt.tweens().start(linear(game, 1.0f, 0.5f));
    auto realSpec = linear(real, 1.0f, 0.5f);
    realSpec.timeMode = rt::TimeMode::Real;
    rt.tweens().start(realSpec);
    rt.tweens().setDefaultTimeMode(rt::TimeMode::Real);  // affects tweens created from now on
    rt.tweens().start(linear(byDefault, 1.0f, 0.5f));
    rt.time().timeScale = 0.0f;
    for (int i = 0; i < 10; ++i) rt.step(0.1f);
    EXPECT_FLOAT_EQ(game.value, 0.0f);
    EXPECT_FLOAT_EQ(real.value, 1.0f);
    EXPECT_FLOAT_EQ(byDefault.value, 1.0f);
}

TEST(TweenManager, DelayAndDestroyedGuard) {
    rt::Runtime rt;
    auto& o = rt.createObject("o");
    auto& t = o.addComponent<Target>();
    auto tween = linear(t, 1.0f, 0.2f);
    tween.delay = 0.5f;
    rt.tweens().start(tween);
    for (int i = 0; i < 4; ++i) rt.step(0.1f);
    EXPECT_FLOAT_EQ(t.value, 0.0f);
    float outside = 0.0f;
    auto orphan = linear(t, 1.0f, 1.0f);
    // Writes to a local instead of the component, so a setter call after the object's destruction
    // would show up as a changed number.
    orphan.setter = [&outside](float v) { outside = v; };
    rt.tweens().start(orphan);
    rt.destroy(o);
    rt.step(0.1f);
    const float atDestroy = outside;
    for (int i = 0; i < 5; ++i) rt.step(0.1f);
    EXPECT_FLOAT_EQ(outside, atDestroy);  // the guard's object is gone: the tween ended
    EXPECT_EQ(rt.tweens().activeCount(), 0);
}

// A completion may start tweens and kill them while the update that called it runs: the new ones
// wait for the next update, are seen by the queries meanwhile, and a kill reaches them.
TEST(TweenManager, TweensStartedByCallbacksRunFromTheNextUpdate) {
    rt::Runtime rt;
    auto& first = rt.createObject("first").addComponent<Target>();
    auto& second = rt.createObject("second").addComponent<Target>();
    auto& third = rt.createObject("third").addComponent<Target>();
    rt::TweenSpec chain = linear(first, 1.0f, 0.1f);
    chain.onComplete = [&] {
        rt.tweens().start(linear(second, 10.0f, 1.0f));
        rt.tweens().start(linear(third, 10.0f, 1.0f));
        EXPECT_TRUE(rt.tweens().isTweening(&third));
        EXPECT_EQ(rt.tweens().kill(&third), 1);
    };
    rt.tweens().start(std::move(chain));
    // One update of 0.2 s overruns the 0.1 s tween, so its completion runs inside this call; the
    // spare 0.1 s must not move the second tween.
    rt.tweens().update(0.2f, 0.2f);
    EXPECT_FLOAT_EQ(first.value, 1.0f);
    EXPECT_FLOAT_EQ(second.value, 0.0f);  // started, not yet run
    EXPECT_TRUE(rt.tweens().isTweening(&second));
    EXPECT_FALSE(rt.tweens().isTweening(&third));
    EXPECT_EQ(rt.tweens().activeCount(), 1);
    rt.tweens().update(0.5f, 0.5f);
    EXPECT_NEAR(second.value, 5.0f, 1e-4);
    EXPECT_FLOAT_EQ(third.value, 0.0f);
}
