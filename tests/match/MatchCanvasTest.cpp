// The match's canvas with the event system in place: the hint of level 1, the joystick and the
// countdown as a player meets them.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "MatchFixture.hpp"
#include "match/CountDownTimer.hpp"
#include "match/KillNotif.hpp"
#include "runtime/render/DrawList2D.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/CanvasSystem.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/Label.hpp"
#include "runtime/ui/OnScreenJoystick.hpp"
#include "runtime/ui/UIObject.hpp"

namespace {

using match_test::MatchWorld;
using match_test::ShippedData;

// A match world with the canvas system installed on its runtime. `world` must stay declared before
// `system`, whose initializer uses it. Tests then build a level and start it themselves.
struct CanvasMatch {
    MatchWorld world;
    rt::CanvasSystem& system = rt::CanvasSystem::install(world.runtime(), ShippedData());

    rt::GameObject& hint() { return *world.gc().tut; }
    // By name, active or not.
    rt::GameObject& object(const char* name) {
        // Returns the first object of that name in the runtime's order; a missing one throws with
        // its name, which fails the test with a readable message.
        for (const auto& o : world.runtime().objects())
            if (o->name == name) return *o;
        throw std::runtime_error(std::string("no object ") + name);
    }
    rt::OnScreenJoystick& joystick() { return *object("Joystick").getComponent<rt::OnScreenJoystick>(); }
    rt::DrawList2D draw() {
        rt::DrawList2D list;
        system.build(world.runtime(), {540, 960}, list);
        return list;
    }
    // Press and release each get their own step, so the frame between them sees the pointer held
    // down.
    void tap(glm::vec2 at) {
        world.runtime().input().pressPointer(at);
        world.Step();
        world.runtime().input().releasePointer(at);
        world.Step();
    }
};

// Screen rectangle (540x960 window) of a reference-frame rectangle placed from the screen's centre.
struct ScreenRect {
    // Starts inside out, so the first quad added sets both corners, and `empty()` stays true until
    // then.
    glm::vec2 min{1e9f}, max{-1e9f};
    // The reference frame is 1080x1920 with y up from the centre; the window is half that with y
    // down from the top. A centre of (0, 400) lands at (270, 280). A quarter of the size is half
    // an extent at half scale: 300x150 reaches 75 and 37.5 pixels each way.
    static ScreenRect Of(glm::vec2 centre, glm::vec2 size) {
        const glm::vec2 c{270.0f + centre.x * 0.5f, 480.0f - centre.y * 0.5f};
        return {c - size * 0.25f, c + size * 0.25f};
    }
    void add(const rt::Quad2D& q) {
        min = glm::min(min, q.min);
        max = glm::max(max, q.max);
    }
    bool empty() const { return min.x > max.x; }
    bool inside(const ScreenRect& o, float slack) const {
        return min.x >= o.min.x - slack && min.y >= o.min.y - slack && max.x <= o.max.x + slack && max.y <= o.max.y + slack;
    }
};

// Compares only red, green and blue, so a quad with another alpha still counts as the same colour.
bool sameHue(glm::vec4 a, glm::vec4 b) { return glm::distance(glm::vec3(a), glm::vec3(b)) < 1e-3f; }

}  // namespace

TEST(MatchCanvas, TheHintStaysForATouchOnAButtonAndGoesForATouchOnTheArena) {
    CanvasMatch m;
    // A play-screen button in the lower half, where the thumb also steers.
    rt::GameObject& screen = m.world.runtime().createObject("Screen");
    screen.addComponent<rt::Canvas>().layer = rt::CanvasLayer::Screen;
    rt::GameObject& button = rt::createUIObject(m.world.runtime(), "Button", &screen, {0.5f, 0.0f}, {0, 200}, {300, 150});
    button.addComponent<rt::Image>();
    int clicks = 0;
    button.addComponent<rt::Button>().addClickHandler([&] { ++clicks; });

    m.world.Build(1);
    m.world.Start();
    m.world.Step();
    ASSERT_TRUE(m.hint().activeSelf()) << "level 1 shows the hint";

    // Pointer positions are in the 1080x1920 frame with y down from the top, while the button was
    // placed 200 up from the bottom edge: 1920 - 200 = 1720.
    m.tap({540, 1920 - 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(m.hint().activeSelf()) << "a touch on a button leaves the hint";
    EXPECT_FALSE(m.joystick().dragging()) << "nor does it steer";

    // Pressed to the left of the button and not released here, so the moves that follow belong to
    // the same drag.
    m.world.runtime().input().pressPointer({300, 1500});
    m.world.Step();
    EXPECT_FALSE(m.hint().activeSelf()) << "a touch on the arena hides the hint";
    EXPECT_TRUE(m.joystick().dragging()) << "and starts the joystick";
    // Pointer y grows downwards, so going from 1500 to 1300 is a drag of 200 up the screen.
    m.world.runtime().input().movePointer({300, 1300});
    m.world.Step();
    EXPECT_GT(m.world.runtime().input().axis("Vertical"), 0.9f) << "dragging up steers forward";
    m.world.runtime().input().releasePointer({300, 1300});
    m.world.Step();
    EXPECT_EQ(m.world.runtime().input().axis("Vertical"), 0.0f);
}

TEST(MatchCanvas, TheCountdownDigitIsDrawnWhereTheMatchPlacesIt) {
    CanvasMatch m;
    m.world.Build(2);
    m.world.Start();
    rt::GameObject& countdown = m.object("CountDown");
    ASSERT_TRUE(m.world.RunUntil([&] { return countdown.activeSelf(); }, 12.0));
    m.world.RunFor(0.5);  // past the pop-in
    EXPECT_EQ(countdown.getComponent<rt::Label>()->text(), "3");

    rt::DrawList2D list;
    m.system.build(m.world.runtime(), {540, 960}, list);
    const CountdownLook& look = m.world.data().hud.countdown;
    // The match places the countdown in the sky above the backdrop's sticker for the arena's framing.
    const float placedY = countdown.transform().localPosition().y;
    // Read from the label, not from the tuned look, because the match may show the digit smaller
    // than `look.fontSize`.
    const float fontSize = countdown.getComponent<rt::Label>()->fontSize;
    EXPECT_LE(fontSize, look.fontSize);
    // The digit's glyph, its outline and its shadow sit around the countdown's place: 960/2 - y/2 down.
    // Drawn from its picture, the digit is one quad there showing the stamps of all three.
    int digit = 0, outline = 0, shadow = 0, pictures = 0;
    // Skips quads no taller than a quarter of the font size: one half for the window's scale, one
    // half for the glyph. At font size 200 a quad must be over 50 pixels tall to count.
    const auto tally = [&](const rt::Quad2D& q) {
        if (q.max.y - q.min.y <= fontSize * 0.5f * 0.5f) return;
        if (q.color == look.color) ++digit;
        if (q.color == look.outlineColor) ++outline;
        if (q.color == look.shadowColor) ++shadow;
    };
    for (const rt::Quad2D& q : list.quads) {
        const glm::vec2 centre = (q.min + q.max) * 0.5f;
        // Keeps only quads centred within 60 pixels sideways and 80 pixels up or down of the
        // countdown's place, so the rest of the HUD stays out of the tally. With `placedY` at 400
        // that place is (270, 280).
        if (std::abs(centre.x - 270.0f) >= 60.0f || std::abs(centre.y - (480.0f - placedY * 0.5f)) >= 80.0f) continue;
        // A negative index marks a quad that draws no picture, so it is tallied as it is.
        if (q.picture < 0) {
            tally(q);
            continue;
        }
        ++pictures;
        const rt::StampedPicture2D& picture = list.pictures.at(static_cast<size_t>(q.picture));
        EXPECT_GT(q.max.y - q.min.y, fontSize * 0.5f * 0.5f);
        // A picture's stamps are a run of `stampCount` entries from `firstStamp` in the list's
        // shared stamps. They go through the same tally as loose quads, so the counts below hold
        // for both ways of drawing.
        for (uint32_t i = 0; i < picture.stampCount; ++i) tally(list.stamps.at(picture.firstStamp + i));
    }
    EXPECT_EQ(pictures, look.drawFromPicture ? 1 : 0);
    EXPECT_EQ(digit, 1);
    EXPECT_GE(outline, 8) << "the outline goes all round the digit";
    // If the digit and each of its outline copies cast a shadow, 8 outline quads and 1 digit give
    // 9 shadows, more than the outline alone.
    EXPECT_GT(shadow, outline) << "the shadow is cast by the outlined digit";
}

TEST(MatchCanvas, TheKillBadgeSlidesInFromOffScreenAndEveryCountFitsRightOfItsIcon) {
    CanvasMatch m;
    m.world.Build(2);
    m.world.Start();
    m.world.Step();
    KillNotif& notice = *KillNotif::Instance();
    // Both rectangles are worked out from the landing spot and the tuned look, independently of
    // what is drawn, and the drawn quads are then held against them.
    const KillNoticeLook& look = m.world.data().hud.killNotice;
    // The match places the notice for the arena's framing (its landing spot is the end of the flight).
    const glm::vec2 spot(notice.endTrans->localPosition());
    const ScreenRect badge = ScreenRect::Of(spot, look.size);
    const ScreenRect icon = ScreenRect::Of(spot + look.iconPosition, glm::vec2(look.iconSize));
    EXPECT_TRUE(badge.inside({{0, 0}, {540, 960}}, 0.0f) && icon.inside({{0, 0}, {540, 960}}, 0.0f)) << "it lands on screen";
    EXPECT_LT(badge.max.y, 480.0f) << "in the upper screen";

    // Counts start at 1 and end at the number of kill images.
    for (int kills = 1; kills <= static_cast<int>(notice.killImages.size()); ++kills) {
        SCOPED_TRACE(kills);
        notice.SetKillNotif(kills);
        m.world.Step();
        ScreenRect body, text;
        for (const rt::Quad2D& q : m.draw().quads) {
            // Quads are sorted by colour alone: the badge's colour marks its body, the outline
            // colour marks the count's text.
            if (sameHue(q.color, look.color)) body.add(q);
            if (sameHue(q.color, look.outlineColor)) text.add(q);
        }
        EXPECT_LT(body.max.x, 0.0f) << "the flight starts off the screen's left edge";
        m.world.RunFor(1.0);
        // The rectangles only ever grow, so they must be emptied here or they would still include
        // the place where the flight began.
        body = text = ScreenRect{};
        for (const rt::Quad2D& q : m.draw().quads) {
            if (sameHue(q.color, look.color)) body.add(q);
            if (sameHue(q.color, look.outlineColor)) text.add(q);
        }
        // An empty rectangle is inside out and would pass as inside the badge, so the text must be
        // found before its place is checked.
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(body.inside(badge, 1.0f)) << "landed where the match places it";
        EXPECT_TRUE(text.inside(badge, 0.0f)) << "the count stays on the badge";
        EXPECT_GE(text.min.x, icon.max.x - 1.0f) << "right of the icon";
    }
}

TEST(MatchCanvas, TheHintReadsOnItsBackingWithTheHandPictureBelow) {
    CanvasMatch m;
    m.world.Build(1);
    m.world.Start();
    m.world.Step();
    ASSERT_TRUE(m.hint().activeSelf());
    const TutorialLook& look = m.world.data().hud.tutorial;
    const auto* backing = m.hint().getComponent<rt::Image>();
    ASSERT_NE(backing, nullptr);
    EXPECT_EQ(backing->sprite.picture, "@rounded");
    // The three channels add up to at most 3, so a sum under 1.5 means an average below half
    // brightness.
    EXPECT_LT(backing->color.x + backing->color.y + backing->color.z, 1.5f) << "dark behind the light text";
    EXPECT_FALSE(backing->raycastTarget) << "a touch on the hint is a touch on the arena";
    const auto* hand = m.object("Hand").getComponent<rt::Image>();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->sprite.picture, look.handPicture);

    // The text lies on the backing; the hand swings below it.
    const ScreenRect back = ScreenRect::Of(look.position, look.backSize);
    ScreenRect text;
    // The height limit picks out glyphs: at half scale a glyph of font size 60 is about 30 pixels
    // tall, while a quad of 60 pixels or more in the same colour is left out.
    for (const rt::Quad2D& q : m.draw().quads)
        if (sameHue(q.color, look.color) && q.max.y - q.min.y < look.fontSize) text.add(q);
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(text.inside(back, 0.0f));
    const float handX = m.object("Hand").transform().localPosition().x;
    // A quarter of `handSeconds` later the hand should be a full `handTravel` to the right of
    // where it was first read, within a tenth.
    m.world.RunFor(look.handSeconds * 0.25);
    EXPECT_NEAR(m.object("Hand").transform().localPosition().x - handX, look.handTravel, look.handTravel * 0.1f);
    // Compares the hand's top edge with the backing's bottom edge, with y up. For a backing 200
    // high and a hand of 160, the hand's centre must lie below -180.
    EXPECT_LT(look.handPosition.y + look.handSize * 0.5f, -look.backSize.y * 0.5f) << "below the backing";
}
