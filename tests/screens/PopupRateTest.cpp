/*
 * Shows the rating popup on the fixture's start scene and checks how it animates, what its buttons
 * do and when the game opens it by itself. Closing clears PopupRate::Instance at once, while the
 * object stays active until its exit has played, so tests that go on after a press run about 0.3 s
 * of frames first. The store address is read from the live game settings, and the opener set on
 * the runtime stands between the popup and the platform.
 */
#include "screens/PopupRate.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/GameObject.hpp"
#include "runtime/Transform.hpp"
#include "screens/PopupFixture.hpp"

namespace {

class PopupRateTest : public PopupFixture {
protected:
    // The x component stands for the whole scale of a star.
    static float Scale(const rt::Ref<rt::GameObject>& star) { return star->transform().localScale().x; }
};

}  // namespace

TEST_F(PopupRateTest, StarsPopInOneAfterAnotherOvershootingBeforeTheySettle) {
    PopupRate* popup = PopupRate::Show();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->stars.size(), 5u);
    // Checked before a frame has run, so no star flashes at full size when the popup appears.
    for (const auto& star : popup->stars) EXPECT_EQ(Scale(star), 0.0f);
    // Star i starts growing 0.1 s after star i-1, peaks 0.25 s later and settles 0.15 s after that.
    float peak[5] = {};
    float peakAt[5] = {};
    // Sixty frames make one second. The last star starts at 0.4 s, peaks at 0.65 s and settles at
    // 0.8 s, so the whole sequence fits.
    for (int frame = 1; frame <= 60; ++frame) {
        world.Step(kDt);
        for (int i = 0; i < 5; ++i)
            if (Scale(popup->stars[i]) > peak[i]) {
                // Stored on a strict increase, so peakAt keeps the first frame at which the
                // largest scale was seen.
                peak[i] = Scale(popup->stars[i]);
                peakAt[i] = frame * kDt;
            }
    }
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(peak[i], PopupRate::kStarOvershoot, 0.01f);
        // For star 4 this is 4 * 0.1 + 0.25 = 0.65 s, or frame 39. The tolerance of two and a half
        // frames allows for stepping in whole frames.
        EXPECT_NEAR(peakAt[i], i * PopupRate::kStarGapSeconds + PopupRate::kStarGrowSeconds, 2.5f * kDt);
        EXPECT_FLOAT_EQ(Scale(popup->stars[i]), 1.0f) << "settled";
    }
}

TEST_F(PopupRateTest, EachButtonClosesItOnlyRateOpensTheStorePage) {
    struct Case {
        const char* name;
        std::function<rt::Button*(PopupRate&)> button;
        bool opens;
    };
    const Case cases[] = {
        {"rate", [](PopupRate& p) -> rt::Button* { return p.btnRate; }, true},
        {"later", [](PopupRate& p) -> rt::Button* { return p.btnLater; }, false},
        {"close", [](PopupRate& p) -> rt::Button* { return p.CloseButton; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and lasts through the loop, so an address opened by the
        // first case would otherwise count against the later ones.
        opened.clear();
        PopupRate* popup = PopupRate::Show();
        ASSERT_EQ(PopupRate::Instance(), popup);
        // Time is stopped here by hand and nothing in the test starts it again, so the 1.0
        // expected below must come from closing the popup.
        world.runtime().time().timeScale = 0.0f;
        Run(0.1f);
        Heard();
        Press(c.button(*popup));
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{Gm().GameSetting.StoreAddress} : std::vector<std::string>{});
        EXPECT_EQ(PopupRate::Instance(), nullptr);
        EXPECT_FALSE(Showing(popup));
        EXPECT_EQ(world.runtime().time().timeScale, 1.0f);
        EXPECT_EQ(Heard(), std::vector<std::string>{"button"});
        Run(0.3f);
        EXPECT_FALSE(Active(popup));
    }
}

TEST_F(PopupRateTest, AnAddressThatIsNotAWebAddressIsNeverOpenedAndThePopupStillCloses) {
    // Besides the first entry these are two schemes that are not web ones, a web address with a
    // space in it, and one with other text in front.
    const char* addresses[] = {"", "file:///etc/passwd", "javascript:alert(1)", "https://store.example.com/a b",
                               "--new-window https://store.example.com"};
    for (const char* address : addresses) {
        SCOPED_TRACE(address);
        Gm().GameSetting.StoreAddress = address;
        PopupRate* popup = PopupRate::Show();
        Press(popup->btnRate);
        // The list is not cleared between rounds, so this covers the addresses tried so far as
        // well.
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(PopupRate::Instance(), nullptr);
        Run(0.3f);
        EXPECT_FALSE(Active(popup));
    }
}

TEST_F(PopupRateTest, AFailedOpenStillClosesThePopup) {
    // Replaces the fixture's recording opener with one that reports failure.
    world.runtime().urlOpener().setOpener([](const std::string&) { return false; });
    PopupRate* popup = PopupRate::Show();
    Press(popup->btnRate);
    EXPECT_EQ(PopupRate::Instance(), nullptr);
    Run(0.3f);
    EXPECT_FALSE(Active(popup));
}

TEST_F(PopupRateTest, OpensWhenLevelFiveIsReachedAndNeverAgainAfter) {
    GameManager& gm = Gm();
    struct Step {
        int32_t from;
        bool opens;
    };
    for (const Step step : {Step{1, false}, Step{3, false}, Step{4, true}, Step{5, false}, Step{6, false}}) {
        SCOPED_TRACE(step.from);
        // NextLevel adds one to the level set here, so the step from 4 is the one that reaches 5,
        // while the step from 5 already goes past it.
        gm.Data.User.Level = step.from;
        gm.NextLevel();
        EXPECT_EQ(gm.Data.User.Level, step.from + 1);
        PopupRate* popup = PopupRate::Instance();
        EXPECT_EQ(popup != nullptr, step.opens);
        if (popup) {
            EXPECT_EQ(gui->GetTopPopup(), popup);
            // Closed before the next step, or Instance would still return this popup and the step
            // from 5 would seem to have opened it.
            Press(popup->btnLater);
        }
        Run(0.3f);
    }
}
