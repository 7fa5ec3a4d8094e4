/*
 * Presses and releases a button through the runtime's pointer input and reads the scale of its
 * graphic after a number of frames. Growth and settling are both animated, so a test steps frames
 * between an input and its check: 6 frames catch the middle, 12 the end.
 */
#include "ui/ButtonAnimation.hpp"

#include <gtest/gtest.h>

#include "runtime/ui/Button.hpp"
#include "runtime/ui/UiFixture.hpp"

class ButtonAnimationTest : public UiFixture {
protected:
    void SetUp() override {
        rt::GameObject& canvas = makeCanvas("Canvas");
        rt::GameObject& o = makeBox("Play", canvas, {0, 0}, {300, 150});
        button = &o.addComponent<rt::Button>();
        graphic = &makeBox("Face", o, {0, 0}, {300, 150});
        auto& animation = o.addComponent<ButtonAnimation>();
        animation.btnGraphic = graphic;
        runtime.step(kDt);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) runtime.step(kDt);
    }
    glm::vec3 scale() const { return graphic->transform().localScale(); }

    static constexpr glm::vec2 kCentre{540, 960};
    rt::Button* button = nullptr;
    rt::GameObject* graphic = nullptr;
};

TEST_F(ButtonAnimationTest, GrowsWhileHeldAndSettlesOnRelease) {
    runtime.input().pressPointer(kCentre);
    frames(6);
    EXPECT_GT(scale().x, 1.0f);
    EXPECT_LT(scale().x, 1.1f);
    frames(6);
    EXPECT_EQ(scale(), ButtonAnimation::kPressedScale);
    runtime.input().releasePointer(kCentre);
    frames(12);
    EXPECT_EQ(scale(), glm::vec3(1.0f));
}

TEST_F(ButtonAnimationTest, ADisabledButtonDoesNotGrowButAReleaseStillSettlesIt) {
    runtime.input().pressPointer(kCentre);
    frames(12);
    ASSERT_EQ(scale(), ButtonAnimation::kPressedScale);
    runtime.input().releasePointer(kCentre);
    // The button is disabled after the release is sent but before a frame runs, so settling must
    // not depend on the button being interactable.
    button->interactable = false;
    frames(12);
    EXPECT_EQ(scale(), glm::vec3(1.0f));

    runtime.input().pressPointer(kCentre);
    frames(12);
    EXPECT_EQ(scale(), glm::vec3(1.0f));
    EXPECT_FALSE(runtime.tweens().isTweening(&graphic->transform()));
    // The disabled press left the scale at 1, where a release that did nothing would pass as well.
    // Starting from 1.05 makes the settling visible.
    graphic->transform().setLocalScale(glm::vec3(1.05f));  // left grown by something else
    runtime.input().releasePointer(kCentre);
    frames(12);
    EXPECT_EQ(scale(), glm::vec3(1.0f));
}
