/*
 * Tests a player that starts a list of tweeners together and reports one finish for the whole
 * list, forward or reverse. The finish is scheduled after the longest duration in the list, not
 * when the individual tweeners report back.
 */
#include "ui/UITweenPlayer.hpp"

#include <gtest/gtest.h>

#include "WidgetFixture.hpp"
#include "runtime/ui/CanvasGroup.hpp"
#include "ui/UITweener.hpp"

namespace {
struct TweenPlayerCounter {
    int calls = 0;
    void Count() { ++calls; }
};
}  // namespace

class UITweenPlayerTest : public WidgetFixture {
protected:
    void SetUp() override {
        player = &makeUI("Player").addComponent<UITweenPlayer>();
        player->OnForwardFinish.Subscribe(&forward, &TweenPlayerCounter::Count);
        player->OnReserveFinish.Subscribe(&reverse, &TweenPlayerCounter::Count);
    }
    UITweener& addTweener(const char* name, float duration) {
        rt::GameObject& o = makeUI(name);
        auto& group = o.addComponent<rt::CanvasGroup>();
        auto& tweener = o.addComponent<UITweener>();
        tweener.Root = &group;
        // One step holding its kind, delay, duration, start value and end value: here a fade from
        // 0 to 1 without delay.
        tweener.Anims = {{UITweener::ANIM::FADE, 0.0f, duration, 0.0f, 1.0f}};
        player->ListTween.push_back(&tweener);
        return tweener;
    }
    UITweenPlayer* player = nullptr;
    TweenPlayerCounter forward, reverse;
};

TEST_F(UITweenPlayerTest, EmptyListsFinishAtOnce) {
    // With nothing to wait for, the finish arrives inside the call, before any frame runs.
    player->PlayReserve();
    EXPECT_EQ(reverse.calls, 1);
    player->PlayForward();
    EXPECT_EQ(forward.calls, 1);
}

TEST_F(UITweenPlayerTest, InactiveTweenersAreSkippedButCountTowardMaxDuration) {
    UITweener& shortOne = addTweener("Short", 0.2f);
    UITweener& longOne = addTweener("Long", 0.5f);
    longOne.gameObject().setActive(false);
    // An empty slot in the list must disturb neither the duration nor the play.
    player->ListTween.push_back(nullptr);
    EXPECT_FLOAT_EQ(player->MaxDuration(), 0.5f);
    player->PlayForward();
    EXPECT_FLOAT_EQ(shortOne.Root->alpha, 0.0f);
    EXPECT_FLOAT_EQ(longOne.Root->alpha, 1.0f);  // untouched
    run(0.2f);
    EXPECT_FLOAT_EQ(shortOne.Root->alpha, 1.0f);
    // The short fade is over at 0.2 seconds, but the inactive tweener's 0.5 still sets the finish
    // time.
    EXPECT_EQ(forward.calls, 0);
    run(0.3f);
    EXPECT_EQ(forward.calls, 1);
}

TEST_F(UITweenPlayerTest, ReversePlaysFromTheEnd) {
    UITweener& tweener = addTweener("A", 0.3f);
    player->PlayReserve();
    // The reverse play puts the end value in place at once, before the first frame.
    EXPECT_FLOAT_EQ(tweener.Root->alpha, 1.0f);
    run(0.3f);
    EXPECT_EQ(reverse.calls, 1);
    EXPECT_FLOAT_EQ(tweener.Root->alpha, 0.0f);
}

TEST_F(UITweenPlayerTest, TwoPlaysWithinMaxDurationFinishTwice) {
    addTweener("A", 0.4f);
    player->PlayForward();
    run(0.2f);
    // The second play starts at 0.2 seconds without cancelling the first one's finish, so the
    // finishes fall at 0.4 and 0.6.
    player->PlayForward();
    run(0.2f);
    EXPECT_EQ(forward.calls, 1);
    run(0.2f);
    EXPECT_EQ(forward.calls, 2);
}

TEST_F(UITweenPlayerTest, AutoPlayPlaysWhenEnabled) {
    addTweener("A", 0.2f);
    player->AutoPlay = true;
    // Switching the object off and on is what triggers the play, because AutoPlay was set after
    // the component had already been enabled.
    player->gameObject().setActive(false);
    player->gameObject().setActive(true);
    run(0.2f);
    EXPECT_EQ(forward.calls, 1);
}
