/*
 * Checks how a button found by name gets its press animation, its sound and its handler. The
 * fixture creates bare buttons in an audio world and registers them by name for Bind; a
 * PanelButtons set then wires the handlers. Press clicks and Heard returns the recorded effects
 * and empties the record, so each check covers just the presses since the previous one.
 */
#include "ui/PanelButtons.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioAssistant.hpp"
#include "audio/AudioWorld.hpp"
#include "runtime/GameObject.hpp"
#include "ui/ButtonAnimation.hpp"
#include "ui/PanelNodes.hpp"

namespace {

// Two buttons of a made-up layout in the start scene, their sounds recorded; frames at 1/60 s.
class PanelButtonsTest : public ::testing::Test {
protected:
    PanelButtonsTest() : nodes("test_panel.json", "Root", "") {
        for (const char* name : {"Play", "Backdrop"}) {
            rt::GameObject& node = world.runtime().createObject(name);
            node.addComponent<rt::Button>();
            nodes.Add(name, node);
        }
        // Drops whatever was recorded during setup, so the first Heard starts from nothing.
        world.backend().clear();
    }
    // A press as a player makes it, after the mixing window of the last sound has cleared (the
    // same effect asked twice within one window plays once).
    void Press(rt::Button& button) {
        for (int frame = 0; frame < kMixingFrames; ++frame) world.Step();
        button.click();
    }
    // The effects heard since the last call.
    std::vector<std::string> Heard() {
        // Copied before the record is cleared, otherwise the list would be lost.
        std::vector<std::string> heard = world.backend().effects();
        world.backend().clear();
        return heard;
    }
    static int Animations(const rt::Button& button) {
        return static_cast<int>(button.gameObject().getComponents<ButtonAnimation>().size());
    }

    static constexpr int kMixingFrames = 3;
    AudioWorld world;
    PanelNodes nodes;
};

TEST_F(PanelButtonsTest, BindingAddsThePressAnimationOnceAndNoneToAStillBackdrop) {
    rt::Button& play = PanelButtons::Bind(nodes, "Play");
    // The second Bind and the direct Animate are two more chances to add an animation, yet the
    // count must stay at 1.
    EXPECT_EQ(&PanelButtons::Bind(nodes, "Play"), &play);
    PanelButtons::Animate(play);
    EXPECT_EQ(Animations(play), 1);
    EXPECT_EQ(play.getComponent<ButtonAnimation>()->btnGraphic, &play.gameObject()) << "the button itself grows";
    EXPECT_EQ(Animations(PanelButtons::Bind(nodes, "Backdrop", PanelButtons::Look::Still)), 0);
}

TEST_F(PanelButtonsTest, EachPressPlaysTheButtonSoundOnceAndRunsTheHandlerOnce) {
    rt::Button& play = PanelButtons::Bind(nodes, "Play");
    PanelButtons buttons;
    int runs = 0;
    buttons.Wire(play, [&] { ++runs; });
    Press(play);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Heard(), std::vector<std::string>{"button"});
    // Wired again (a panel shown again while open): the new handler replaces the old one.
    buttons.Wire(play, [&] { runs += 10; });
    Press(play);
    // 1 from the first press plus 10 from the new handler; had the old one stayed as well, the sum
    // would be 12.
    EXPECT_EQ(runs, 11);
    EXPECT_EQ(Heard(), std::vector<std::string>{"button"});
}

TEST_F(PanelButtonsTest, TheSoundGoesBeforeOrAfterTheActionAsWired) {
    struct Case {
        PanelButtons::Sound sound;
        std::vector<std::string> heard;
    };
    // The action plays a sound of its own, so the order of the two recorded effects shows whether
    // the button sound came before or after it.
    for (const Case& c : {Case{PanelButtons::Sound::BeforeAction, {"button", "open_popup"}},
                          Case{PanelButtons::Sound::AfterAction, {"open_popup", "button"}}}) {
        rt::Button& play = PanelButtons::Bind(nodes, "Play");
        PanelButtons buttons;
        buttons.Wire(play, [] { AudioAssistant::Shot(TYPE_SOUND::OPEN_POPUP); }, c.sound);
        Press(play);
        EXPECT_EQ(Heard(), c.heard);
        // Both passes use the same button, so the first wiring must be gone before the second is
        // made.
        buttons.UnwireAll();
    }
}

TEST_F(PanelButtonsTest, UnwireAllLeavesOtherHandlersAndASoundOnlyPressIsHeard) {
    rt::Button& play = PanelButtons::Bind(nodes, "Play");
    rt::Button& backdrop = PanelButtons::Bind(nodes, "Backdrop", PanelButtons::Look::Still);
    int own = 0;
    int wired = 0;
    // Added to the button directly, so the set does not know it and UnwireAll must leave it in
    // place.
    play.addClickHandler([&] { ++own; });
    PanelButtons buttons;
    buttons.Wire(play, [&] { ++wired; });
    // Without an action the press still makes the button sound.
    buttons.Wire(backdrop, nullptr);
    Press(backdrop);
    EXPECT_EQ(Heard(), std::vector<std::string>{"button"});
    // From here on neither button may sound, and of the two handlers on Play only the one added
    // directly may run.
    buttons.UnwireAll();
    Press(play);
    Press(backdrop);
    EXPECT_EQ(wired, 0);
    EXPECT_EQ(own, 1) << "a handler the set did not add stays";
    EXPECT_TRUE(Heard().empty());
}

}  // namespace
