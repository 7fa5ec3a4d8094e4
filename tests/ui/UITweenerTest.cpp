/*
 * Tests a tweener that plays a list of timed steps on one element, moving, scaling or fading it
 * forward or backward. A play first puts the steps' starting values in place, then runs each step
 * after its delay, and calls the matching finish event after the longest delay plus duration.
 * Delays and finishes run on game time. Several tests pin down how overlapping plays, a reset and
 * a repeated enable interact, since moves, fades and waiting steps are not stopped alike.
 */
#include "ui/UITweener.hpp"

#include <gtest/gtest.h>

#include "WidgetFixture.hpp"
#include "runtime/ui/CanvasGroup.hpp"

namespace {
using ANIM = UITweener::ANIM;

struct TweenerCounter {
    int calls = 0;
    void Count() { ++calls; }
};
}  // namespace

class UITweenerTest : public WidgetFixture {
protected:
    void SetUp() override {
        element = &makeUI("Element");
        root = &element->addComponent<rt::CanvasGroup>();
        tweener = &element->addComponent<UITweener>();
        tweener->Root = root;
        tweener->OnForwardFinish.Subscribe(&forward, &TweenerCounter::Count);
        tweener->OnReserveFinish.Subscribe(&reverse, &TweenerCounter::Count);
    }
    rt::GameObject* element = nullptr;
    rt::CanvasGroup* root = nullptr;
    UITweener* tweener = nullptr;
    TweenerCounter forward, reverse;
};

TEST_F(UITweenerTest, MaxDurationIsTheLongestDelayPlusDuration) {
    EXPECT_FLOAT_EQ(tweener->MaxDuration(), 0.0f);
    // The first step ends at 0.2 + 0.3 = 0.5 and beats the second, which ends at 0.4 although it
    // runs longer.
    tweener->Anims = {{ANIM::MOVE_UP, 0.2f, 0.3f, 0, 1}, {ANIM::SCALE, 0.0f, 0.4f, 0, 1}};
    EXPECT_FLOAT_EQ(tweener->MaxDuration(), 0.5f);
}

TEST_F(UITweenerTest, ResetAndCompleteSetEveryStepAndLaterStepsOfAKindWin) {
    // Move values are offsets from this origin, so a start value of 5 gives x = 10 - 5 for left
    // and y = 20 + 5 for up.
    tweener->originPos = {10.0f, 20.0f, 0.0f};
    struct Case {
        ANIM anim;
        glm::vec3 position;  // at value 5
    };
    const Case moves[] = {{ANIM::MOVE_LEFT, {5, 20, 0}},
                          {ANIM::MOVE_RIGHT, {15, 20, 0}},
                          {ANIM::MOVE_UP, {10, 25, 0}},
                          {ANIM::MOVE_DOWN, {10, 15, 0}}};
    for (const Case& c : moves) {
        // With an end value of 0, Complete must bring the element back exactly to the origin.
        tweener->Anims = {{c.anim, 0, 1, 5, 0}};
        tweener->Reset();
        EXPECT_EQ(element->transform().localPosition(), c.position) << static_cast<int>(c.anim);
        tweener->Complete();
        EXPECT_EQ(element->transform().localPosition(), glm::vec3(10, 20, 0));
    }
    // Two fades in one list set the same opacity in turn, so the later one's 0.75 remains. The
    // NONE step's 9 must show up nowhere.
    tweener->Anims = {{ANIM::SCALE, 0, 1, 0.5f, 2}, {ANIM::FADE, 0, 1, 0.25f, 1}, {ANIM::FADE, 0, 1, 0.75f, 1},
                      {ANIM::NONE, 0, 1, 9, 9}};
    tweener->Reset();
    EXPECT_EQ(element->transform().localScale(), glm::vec3(0.5f));
    EXPECT_FLOAT_EQ(root->alpha, 0.75f);
    tweener->Complete();
    EXPECT_EQ(element->transform().localScale(), glm::vec3(2.0f));
    EXPECT_FLOAT_EQ(root->alpha, 1.0f);
}

TEST_F(UITweenerTest, AFadeWaitsItsDelayThenRunsAndTheFinishComesAfterTheLongestStep) {
    tweener->Anims = {{ANIM::FADE, 0.5f, 0.25f, 0.0f, 1.0f}};
    tweener->AnimIn();
    EXPECT_FLOAT_EQ(root->alpha, 0.0f);
    // One frame before the delay ends nothing may have changed. The next check falls at 0.6
    // seconds, inside the fade, and the last at 0.75, where fade and finish coincide.
    run(0.5f - kDt);
    EXPECT_FLOAT_EQ(root->alpha, 0.0f);
    run(0.1f + kDt);
    EXPECT_GT(root->alpha, 0.0f);
    EXPECT_LT(root->alpha, 1.0f);
    EXPECT_EQ(forward.calls, 0);
    run(0.15f);
    EXPECT_FLOAT_EQ(root->alpha, 1.0f);
    EXPECT_EQ(forward.calls, 1);
    // The extra second shows that the finish fires once and is not repeated.
    run(1.0f);
    EXPECT_EQ(forward.calls, 1);
    EXPECT_EQ(reverse.calls, 0);
}

TEST_F(UITweenerTest, ReversePlaysFromTheEndValuesBackAndSnapsToTheStart) {
    tweener->Anims = {{ANIM::MOVE_RIGHT, 0.0f, 0.3f, 0.0f, 100.0f}, {ANIM::SCALE, 0.1f, 0.2f, 0.0f, 1.0f}};
    tweener->AnimOut();
    // The end values apply at once, even to the scale step that still has a 0.1 second delay.
    EXPECT_EQ(element->transform().localPosition(), glm::vec3(100, 0, 0));
    EXPECT_EQ(element->transform().localScale(), glm::vec3(1.0f));
    run(0.15f);
    EXPECT_GT(element->transform().localPosition().x, 0.0f);
    EXPECT_LT(element->transform().localPosition().x, 100.0f);
    // Both steps end at 0.3 seconds, the second as 0.1 + 0.2. The exact comparisons that follow
    // need the values to land on the start and not just come near it.
    run(0.15f);
    EXPECT_EQ(reverse.calls, 1);
    EXPECT_EQ(forward.calls, 0);
    EXPECT_EQ(element->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(element->transform().localScale(), glm::vec3(0.0f));
}

TEST_F(UITweenerTest, EmptyStepListsFinishInTheSameCall) {
    // With no steps the finish time is zero and the event fires without waiting for a frame.
    tweener->PlayAnim(true);
    EXPECT_EQ(forward.calls, 1);
    tweener->PlayAnim(false);
    EXPECT_EQ(reverse.calls, 1);
}

TEST_F(UITweenerTest, HideInFinishDeactivatesWhenTheShorterStepCompletesInEitherDirection) {
    for (const bool playForward : {true, false}) {
        // The previous pass left the element deactivated, so it has to be switched on again before
        // it can play.
        element->setActive(true);
        tweener->HideInFinish = true;
        tweener->Anims = {{ANIM::FADE, 0.0f, 0.2f, 0, 1}, {ANIM::SCALE, 0.0f, 0.6f, 0, 1}};
        tweener->PlayAnim(playForward);
        run(0.1f);
        EXPECT_TRUE(element->activeSelf());
        // At 0.25 seconds the fade of 0.2 is complete while the scale would run until 0.6. The
        // object is hidden by the first step to complete, not by the finish of the whole play.
        run(0.15f);
        EXPECT_FALSE(element->activeSelf()) << playForward;
    }
}

TEST_F(UITweenerTest, ASecondPlayKeepsTheFirstPlaysMovesAndOnlyTheSecondFinishRemains) {
    tweener->Anims = {{ANIM::MOVE_UP, 0.0f, 0.5f, 0.0f, 100.0f}};
    tweener->PlayAnim(true);
    run(0.25f);
    // The second play starts at 0.25 seconds and replaces the pending finish, moving it from 0.5
    // to 0.75. The checks at 0.6 and 0.8 therefore see no call and then one.
    tweener->PlayAnim(true);
    EXPECT_TRUE(runtime.tweens().isTweening(&element->transform()));
    run(0.05f);
    // Both moves drive the element: the first play's is not stopped.
    EXPECT_EQ(runtime.tweens().activeCount(), 2);
    run(0.3f);  // the first play's finish time has passed
    EXPECT_EQ(forward.calls, 0);
    run(0.2f);
    EXPECT_EQ(forward.calls, 1);
    EXPECT_EQ(element->transform().localPosition(), glm::vec3(0, 100, 0));
}

TEST_F(UITweenerTest, ResetStopsOpacityTweensButNotMovesOrWaitingSteps) {
    tweener->Anims = {{ANIM::FADE, 0.0f, 0.5f, 0.0f, 1.0f}, {ANIM::MOVE_UP, 0.0f, 0.5f, 0.0f, 100.0f},
                      {ANIM::SCALE, 0.4f, 0.2f, 1.0f, 2.0f}};
    tweener->PlayAnim(true);
    run(0.1f);
    // At 0.1 seconds the fade and the move are running and the scale step is still waiting for
    // 0.4. Reset ends the fade alone.
    tweener->Reset();
    EXPECT_FALSE(runtime.tweens().isTweening(root));
    EXPECT_TRUE(runtime.tweens().isTweening(&element->transform()));
    run(0.4f);  // before the finish call
    EXPECT_FLOAT_EQ(root->alpha, 0.0f);                  // the fade stayed stopped
    // At 0.5 seconds the scale step is halfway through its 0.2 seconds, so the value lies above
    // its start of 1.
    EXPECT_GT(element->transform().localScale().x, 1.0f);  // the waiting scale step still ran
}

TEST_F(UITweenerTest, AutoPlayReplaysEachTimeTheObjectIsEnabled) {
    rt::GameObject& other = makeUI("Auto");
    // The object is inactive while it is set up, so enabling it in the loop is the first chance
    // for AutoPlay to act, with steps and handler in place.
    other.setActive(false);
    auto& group = other.addComponent<rt::CanvasGroup>();
    auto& autoTweener = other.addComponent<UITweener>();
    autoTweener.Root = &group;
    autoTweener.AutoPlay = true;
    autoTweener.Anims = {{ANIM::FADE, 0.0f, 0.2f, 0.0f, 1.0f}};
    TweenerCounter done;
    autoTweener.OnForwardFinish.Subscribe(&done, &TweenerCounter::Count);
    for (int time = 1; time <= 2; ++time) {
        other.setActive(true);
        // The start value is applied while the object is being enabled, so no frame shows the
        // opacity left by the previous pass.
        EXPECT_FLOAT_EQ(group.alpha, 0.0f);
        run(0.2f);
        EXPECT_EQ(done.calls, time);
        EXPECT_FLOAT_EQ(group.alpha, 1.0f);
        other.setActive(false);
    }
}

TEST_F(UITweenerTest, WithoutARootPlaysOnlyScheduleTheFinish) {
    tweener->Root = nullptr;
    tweener->Anims = {{ANIM::FADE, 0.0f, 0.2f, 0.0f, 1.0f}};
    tweener->AnimIn();
    // Without a group there is nothing to animate, yet the finish still comes after the step's 0.2
    // seconds, so a waiting caller is not left hanging.
    run(0.2f);
    EXPECT_EQ(forward.calls, 1);
}

TEST_F(UITweenerTest, DelaysAndTheFinishWaitWhileTheGameIsPaused) {
    tweener->Anims = {{ANIM::FADE, 0.2f, 0.2f, 0.0f, 1.0f}};
    tweener->AnimIn();
    runtime.time().timeScale = 0.0f;
    // One second is well beyond the 0.4 that delay and fade need together, so any part running on
    // real time would show here.
    run(1.0f);
    EXPECT_FLOAT_EQ(root->alpha, 0.0f);
    EXPECT_EQ(forward.calls, 0);
    runtime.time().timeScale = 1.0f;
    // After the pause the full 0.4 seconds are still required, since none of the paused time was
    // counted.
    run(0.4f);
    EXPECT_EQ(forward.calls, 1);
    EXPECT_FLOAT_EQ(root->alpha, 1.0f);
}
