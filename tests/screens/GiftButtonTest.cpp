/*
 * Checks the gift button, which counts down from 600 s of play time and then offers the gift. Add
 * sets the play time and binds a button to the layout; from then on a sequence refreshes it once
 * per real second, updating the text, the light and the claimGift flag. Two more sequences, the
 * shake and the glow, run while the gift is ready. The tests also cover the two static text
 * formatters.
 */
#include "screens/GiftButton.hpp"

#include <gtest/gtest.h>

#include "RewardFixture.hpp"
#include "runtime/ui/Image.hpp"

namespace {

class GiftButtonTest : public RewardFixture {
protected:
    // The play time has to be set first, because the button shows its state as soon as it is
    // added.
    GiftButton& Add(float playTime) {
        gm().Data.User.PlayTime = playTime;
        return GiftButton::AddTo(*nodes, GiftLook::Load(AudioWorld::ShippedData()));
    }
    bool LightShown() { return nodes->Node("GiftLight").activeSelf(); }
    // Counts every sequence the button owns, so a ready gift adds its shake and glow to the
    // refresh.
    int Refreshes(const GiftButton& gift) { return runtime().sequences().countRunning(&gift); }
};

TEST_F(GiftButtonTest, CountdownTexts) {
    struct Case {
        int32_t seconds;
        const char* text;
    };
    // Whole hours drop out: 3725 s is 62 min 5 s, and 62 modulo 60 leaves 02:05. Zero and below
    // give an empty text.
    const Case cases[] = {{600, "10:00"}, {599, "09:59"}, {59, "00:59"}, {5, "00:05"}, {0, ""}, {-3, ""}, {3725, "02:05"}};
    for (const Case& c : cases) EXPECT_EQ(GiftButton::SecondToTime(c.seconds), c.text) << c.seconds;
}

TEST_F(GiftButtonTest, APressBeforeTheGiftIsReadySaysWhenItWillBe) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Rounds up and never goes below one second, so a press is not told 0:00: 59.2 becomes 60 and
    // reads 1:00, while 0.0 reads 0:01.
    const Case cases[] = {{600.0f, "ready in 10:00"}, {59.2f, "ready in 1:00"}, {61.0f, "ready in 1:01"},
                          {0.3f, "ready in 0:01"}, {0.0f, "ready in 0:01"}};
    for (const Case& c : cases) EXPECT_EQ(GiftButton::ReadyIn(c.seconds), c.text) << c.seconds;
}

TEST_F(GiftButtonTest, ShowsTheStateOfThePlayTimeAtOnce) {
    struct Case {
        float playTime;
        const char* text;
        bool ready;
    };
    // The countdown truncates what is left: 600 - 0.3 = 599.7 reads 09:59, and 600 - 540.4 = 59.6
    // reads 00:59.
    const Case cases[] = {
        {0.0f, "10:00", false}, {0.3f, "09:59", false}, {540.4f, "00:59", false},
        {600.0f, "FREE!", true}, {4000.0f, "FREE!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playTime);
        // The flag lives in the game manager and outlasts the button, so a ready case would leak
        // into the next one.
        gm().claimGift = false;
        GiftButton& gift = Add(c.playTime);
        EXPECT_EQ(Text("GiftTime"), c.text);
        EXPECT_EQ(gm().claimGift, c.ready);
        EXPECT_EQ(gift.ShowsReady(), c.ready);
        EXPECT_EQ(LightShown(), c.ready);
        gift.gameObject().setActive(false);
        runtime().destroy(gift.gameObject());  // the next case binds a fresh button on a fresh layout
        Step();
        nodes = std::make_unique<PanelNodes>(layout->Build(runtime(), *runtime().find("Layer")));
    }
}

TEST_F(GiftButtonTest, BecomesReadyAtTheGiftTimeAndIdleAgainAfterAClaim) {
    GiftButton& gift = Add(598.2f);
    EXPECT_EQ(Text("GiftTime"), "00:01");
    EXPECT_FALSE(gm().claimGift);
    Run(1.0f);
    EXPECT_FALSE(gm().claimGift) << "599.2 s of play";
    // Taken before the gift is ready, as the shake moves the icon away from this position and must
    // bring it back.
    const glm::vec2 rest = nodes->Get<rt::RectTransform>("GiftIcon").anchoredPosition();
    Run(1.0f);
    EXPECT_TRUE(gm().claimGift) << "600.2 s of play";
    EXPECT_EQ(Text("GiftTime"), "FREE!");
    EXPECT_TRUE(LightShown());

    bool moved = false;
    float glowLargest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Step();
        const glm::vec2 p = nodes->Get<rt::RectTransform>("GiftIcon").anchoredPosition();
        // Latched over all frames, because the icon swings back through its rest position.
        moved = moved || std::abs(p.x - rest.x) > 1.0f;
        glowLargest = std::max(glowLargest, nodes->Node("GiftLight").transform().localScale().x);
    }
    EXPECT_TRUE(moved) << "the ready gift shakes";
    EXPECT_GT(glowLargest, 1.05f) << "and its glow pulses";

    gm().Data.User.PlayTime = 0.0f;  // the claim
    // No call tells the button about the claim; its next refresh notices the play time. One second
    // is therefore the longest it can lag.
    Run(1.0f);
    EXPECT_FALSE(gm().claimGift) << "within a second of the claim";
    EXPECT_EQ(Text("GiftTime"), "09:59");
    EXPECT_FALSE(LightShown());
    EXPECT_FALSE(gift.ShowsReady());
    EXPECT_EQ(nodes->Get<rt::RectTransform>("GiftIcon").anchoredPosition(), rest) << "the gift rests again";
}

TEST_F(GiftButtonTest, RefreshesOncePerRealSecondWhileTheGameIsPaused) {
    Add(0.5f);
    EXPECT_EQ(Text("GiftTime"), "09:59");
    runtime().time().timeScale = 0.0f;
    Run(0.5f);
    EXPECT_EQ(Text("GiftTime"), "09:59") << "no refresh within the second";
    // Play time also runs on while paused: 0.5 + 1.05 = 1.55 s leaves 598.45 s, which reads 09:58.
    Run(0.55f);
    EXPECT_EQ(Text("GiftTime"), "09:58") << "refreshed after one real second, the game paused";
    Run(1.0f);
    EXPECT_EQ(Text("GiftTime"), "09:57");
}

TEST_F(GiftButtonTest, DisablingAndEnablingKeepsOneRefresh) {
    // Ten seconds is far from ready, so the refresh is the only sequence that may run.
    GiftButton& gift = Add(10.0f);
    EXPECT_EQ(Refreshes(gift), 1);
    gift.setEnabled(false);
    EXPECT_EQ(Refreshes(gift), 0);
    gift.setEnabled(true);
    gift.gameObject().setActive(false);
    gift.gameObject().setActive(true);
    // Enabling a button that is already enabled must not start a second refresh.
    gift.setEnabled(true);
    EXPECT_EQ(Refreshes(gift), 1);
    Run(2.0f);
    EXPECT_EQ(Refreshes(gift), 1);
}

TEST_F(GiftButtonTest, AGiftThatBecameReadyWhileHiddenShowsReadyOnEnabling) {
    GiftButton& gift = Add(10.0f);
    gift.gameObject().setActive(false);
    gm().claimGift = true;
    gm().Data.User.PlayTime = 700.0f;
    // Showing the button again must evaluate the state at once, since the checks follow without a
    // step.
    gift.gameObject().setActive(true);
    EXPECT_TRUE(LightShown());
    EXPECT_TRUE(gift.ShowsReady());
    EXPECT_EQ(Refreshes(gift), 3) << "the refresh, the shake and the glow";
}

}  // namespace
