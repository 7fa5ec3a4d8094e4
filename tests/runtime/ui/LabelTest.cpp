/*
 * Checks text from two sides: the glyph positions that the layout returns, and the quads that a
 * full draw produces from them, including shadows, outlines and atlas textures. Most tests run
 * without a texture store, where glyphs become untextured quads that can still be measured. Others
 * count texture creations or layouts, to show that work is reused between frames. The stats
 * overlay and the errors from installing the canvas system with a bad font are covered as well.
 */
#include "TempFolder.hpp"
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "runtime/sdl/TtfFont.hpp"
#include "runtime/ui/FontSource.hpp"
#include "runtime/ui/Label.hpp"
#include "runtime/ui/StatsOverlay.hpp"
#include "runtime/ui/TextLayout.hpp"

class LabelLayout : public UiFixture {
protected:
    // Each call makes its own canvas with one centred label. The size sets the label's rectangle,
    // which matters when drawing; layout() below is given its box separately.
    rt::Label& makeLabel(const std::string& text, glm::vec2 size) {
        rt::GameObject& canvas = makeCanvas("Canvas");
        rt::GameObject& o = rt::createUIObject(runtime, "Label", &canvas, {0.5f, 0.5f}, {0, 0}, size);
        auto& label = o.addComponent<rt::Label>();
        label.setText(text);
        return label;
    }
    // Runs the layout directly, without drawing, so glyph positions are in the box's own units
    // with the origin at its upper left. A fresh block is used each time, so no glyphs are carried
    // over from an earlier text.
    rt::TextBlock layout(const rt::Label& label, glm::vec2 box) {
        rt::TextBlock block;
        system.layoutLabel(label, box, block);
        return block;
    }
};

TEST_F(LabelLayout, DigitsShareOneWidthSoCountersDoNotJiggle) {
    rt::FontSource& font = *system.font();
    // A precondition for the test: if the font already gave these digits equal advances, equal
    // widths below would prove nothing.
    ASSERT_LT(font.glyph(U'1', 44, false).advance, font.glyph(U'8', 44, false).advance) << "the font's own digits differ";
    rt::Label& label = makeLabel("", {1000, 200});
    label.fontSize = 44.0f;
    label.hAlign = rt::Label::HAlign::Right;
    // A balance or a timer keeps its width whatever its digits.
    std::vector<float> widths;
    // The first three texts have four digits and a comma, the last two share the same letters and
    // a three-digit time. Widths are comparable only within such a group.
    for (const char* count : {"1,111", "8,888", "4,170", "READY IN 1:11", "READY IN 8:48"}) {
        label.setText(count);
        widths.push_back(layout(label, {1000, 200}).size.x);
    }
    EXPECT_FLOAT_EQ(widths[0], widths[1]);
    EXPECT_FLOAT_EQ(widths[1], widths[2]);
    EXPECT_FLOAT_EQ(widths[3], widths[4]);
    // Each digit centred in its cell, so the digits of a right-aligned count stay in place.
    label.setText("111");
    const rt::TextBlock ones = layout(label, {1000, 200});
    label.setText("888");
    const rt::TextBlock eights = layout(label, {1000, 200});
    ASSERT_EQ(ones.glyphs.size(), 3u);
    ASSERT_EQ(eights.glyphs.size(), 3u);
    // The sum of the two edges is twice the glyph's centre, so a tolerance of 3 allows the centres
    // to differ by 1.5.
    for (size_t g = 0; g < 3; ++g)
        EXPECT_NEAR(ones.glyphs[g].min.x + ones.glyphs[g].max.x, eights.glyphs[g].min.x + eights.glyphs[g].max.x, 3.0f) << g;
}

TEST_F(LabelLayout, WrapsAtSpacesAndAligns) {
    rt::Label& label = makeLabel("one two three four", {400, 300});
    label.fontSize = 44.0f;
    // A box far wider than the text gives its natural width, from which the narrow box is derived.
    // That keeps the test independent of the font's exact measures.
    const rt::TextBlock wide = layout(label, {2000, 300});
    EXPECT_EQ(wide.lines, 1);
    // At 60 percent of the natural width the text cannot fit on one line, while two lines are
    // enough.
    const rt::TextBlock narrow = layout(label, {wide.size.x * 0.6f, 300});
    EXPECT_EQ(narrow.lines, 2);
    EXPECT_LE(narrow.size.x, wide.size.x * 0.6f);
    EXPECT_EQ(narrow.glyphs.size(), wide.glyphs.size()) << "the breaking space draws nothing";
    // With wrapping off even a box of 100 units must not break the line.
    label.wrap = false;
    EXPECT_EQ(layout(label, {100, 300}).lines, 1);
    label.setText("a\nb\n\nc");
    // Explicit newlines still break while wrapping is off, and the empty line between b and c
    // counts, which makes four.
    EXPECT_EQ(layout(label, {400, 300}).lines, 4);

    // Alignment: left starts at 0, right ends at the box, centre is between; middle and bottom.
    label.setText("Hello");
    label.wrap = true;
    struct Case {
        rt::Label::HAlign h;
        rt::Label::VAlign v;
    };
    // Three pairs are enough to try each horizontal and each vertical setting once, as the checks
    // below look at one axis at a time.
    for (const Case c : {Case{rt::Label::HAlign::Left, rt::Label::VAlign::Top}, Case{rt::Label::HAlign::Center, rt::Label::VAlign::Middle},
                         Case{rt::Label::HAlign::Right, rt::Label::VAlign::Bottom}}) {
        label.hAlign = c.h;
        label.vAlign = c.v;
        const rt::TextBlock b = layout(label, {600, 300});
        ASSERT_FALSE(b.glyphs.empty());
        // Starts with extremes beyond any glyph, so the first glyph replaces all four and the loop
        // ends with the bounds of the text.
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const rt::PlacedGlyph& g : b.glyphs) {
            left = std::min(left, g.min.x);
            right = std::max(right, g.max.x);
            top = std::min(top, g.min.y);
            bottom = std::max(bottom, g.max.y);
        }
        if (c.h == rt::Label::HAlign::Left) {
            EXPECT_LT(left, 10.0f);
        }
        if (c.h == rt::Label::HAlign::Center) {
            // When the margins are equal, left is m and right is 600 - m, so they add up to the
            // box width. The vertical check for Middle uses the same sum with 300.
            EXPECT_NEAR(left + right, 600.0f, 12.0f);
        }
        if (c.h == rt::Label::HAlign::Right) {
            EXPECT_GT(right, 590.0f);
        }
        if (c.v == rt::Label::VAlign::Top) {
            EXPECT_LT(top, 20.0f);
        }
        if (c.v == rt::Label::VAlign::Middle) {
            EXPECT_NEAR(top + bottom, 300.0f, 20.0f);
        }
        if (c.v == rt::Label::VAlign::Bottom) {
            EXPECT_GT(bottom, 270.0f);
        }
    }
}

// Tags must change the style without leaving glyphs behind, and the styled glyphs must reach the
// draw list in the right order.
TEST_F(LabelLayout, RichTextSetsColourAndSizeAndLabelsDrawHeadless) {
    rt::Label& label = makeLabel("a<color=#FF0000>b</color><size=88>c</size>", {600, 200});
    label.fontSize = 44.0f;
    label.color = {0, 0, 1, 1};
    const rt::TextBlock b = layout(label, {600, 200});
    // One glyph for each of a, b and c; the tags count for nothing.
    ASSERT_EQ(b.glyphs.size(), 3u);
    EXPECT_EQ(b.glyphs[0].color, glm::vec4(0, 0, 1, 1));
    // The tag's colour replaces the label's blue for this glyph; the two are not multiplied.
    EXPECT_EQ(b.glyphs[1].color, glm::vec4(1, 0, 0, 1));
    // The font size doubles from 44 to 88. The limit is 1.5 and not 2 because two different
    // letters are compared.
    EXPECT_GT(b.glyphs[2].max.y - b.glyphs[2].min.y, 1.5f * (b.glyphs[0].max.y - b.glyphs[0].min.y));
    label.richText = false;
    // With tags shown as text the string has 42 characters, far above the limit, and the box is
    // wide enough to hold them.
    EXPECT_GT(layout(label, {2000, 200}).glyphs.size(), 20u) << "plain labels show tags as text";

    // Without a drawing backend the glyphs are plain quads, placed all the same.
    label.richText = true;
    // A shadow with some opacity adds one extra quad for each glyph. The shadows come first, so
    // quads 0 to 2 are shadows and 3 to 5 the glyphs.
    label.shadowColor = {0, 0, 0, 0.5f};
    const rt::DrawList2D list = draw();
    ASSERT_EQ(list.quads.size(), 6u) << "three glyphs and their shadows";
    EXPECT_EQ(list.quads[0].texture, 0u);
    EXPECT_EQ(list.quads[0].color, glm::vec4(0, 0, 0, 0.5f));
    // Index 3 is the letter a, which has the label's own colour.
    EXPECT_EQ(list.quads[3].color, glm::vec4(0, 0, 1, 1));
    // Scaled to nothing, the label draws nothing; at half scale its glyphs are half as wide.
    const float full = list.quads[3].max.x - list.quads[3].min.x;
    label.transform().setLocalScale(glm::vec3(0.5f));
    const rt::DrawList2D half = draw();
    EXPECT_FLOAT_EQ(half.quads[3].max.x - half.quads[3].min.x, full * 0.5f);
    // A scale of zero must end in an empty list and not in quads without area.
    label.transform().setLocalScale(glm::vec3(0.0f));
    EXPECT_TRUE(draw().quads.empty());
}

// The outline is made of shifted copies of the glyph, so a single character makes the copies easy
// to count and measure.
TEST_F(LabelLayout, AnOutlineRingsEveryGlyphAndTheShadowFollowsTheOutlinedShape) {
    rt::Label& label = makeLabel("3", {600, 400});
    label.fontSize = 200.0f;
    label.outlineColor = {1, 0.5f, 0, 1};
    label.outlineWidth = 10.0f;
    const rt::DrawList2D outlined = draw();
    // More than eight quads means at least eight copies around the glyph, besides the glyph
    // itself.
    ASSERT_GT(outlined.quads.size(), 8u);
    const rt::Quad2D& text = outlined.quads.back();
    EXPECT_EQ(text.color, glm::vec4(1.0f)) << "the text is drawn last, over its outline";
    // Leaves out the last quad, which is the glyph that the copies are compared with.
    for (size_t i = 0; i + 1 < outlined.quads.size(); ++i) {
        const rt::Quad2D& q = outlined.quads[i];
        EXPECT_EQ(q.color, label.outlineColor);
        // Comparing the same corner of both quads gives the shift of the copy. It must be 10 long
        // in whatever direction it points, so the copies lie on a circle; the next check shows
        // that they keep the glyph's size.
        EXPECT_NEAR(glm::distance(q.min, text.min), 10.0f, 0.01f) << "stamped one outline width from the glyph";
        EXPECT_NEAR(glm::distance(q.max - q.min, text.max - text.min), 0.0f, 1e-3f);
    }
    const size_t stamps = outlined.quads.size() - 1;

    label.shadowColor = {0, 0, 0, 0.5f};
    const rt::DrawList2D shaded = draw();
    // The shadow repeats the whole outlined shape, stamps + 1 quads, and then come the outline's
    // stamps and the glyph.
    ASSERT_EQ(shaded.quads.size(), 2 * stamps + 2) << "shadow stamps and glyph, outline stamps, glyph";
    // Shadow quads take indices 0 to stamps, so this is the last of them, and the next index is
    // the first outline copy.
    EXPECT_EQ(shaded.quads[stamps].color, label.shadowColor);
    EXPECT_EQ(shaded.quads[stamps + 1].color, label.outlineColor);

    for (const float off : {0.0f, 10.0f}) {
        label.outlineWidth = off;
        // Tries one cause at a time: first a width of 0 with an opaque colour, then a width of 10
        // with a transparent one. The two quads left are the shadow and the glyph.
        label.outlineColor.w = off > 0.0f ? 0.0f : 1.0f;
        EXPECT_EQ(draw().quads.size(), 2u) << "no outline without width or colour";
    }
}

TEST_F(LabelLayout, StatsOverlayTogglesWithF3AndReadsItsFigures) {
    int readings = 0;
    // The callback counts its own calls, so both the text shown and the number of readings can be
    // checked.
    rt::StatsOverlay& overlay = rt::StatsOverlay::install(runtime, [&] { return "frames=" + std::to_string(++readings); });
    runtime.step(kDt);
    EXPECT_FALSE(overlay.shown());
    EXPECT_EQ(readings, 0) << "nothing is read while hidden";
    runtime.input().pressKey("f3");
    runtime.step(kDt);
    EXPECT_TRUE(overlay.shown());
    // The first reading is taken in the same step that shows the overlay, so it does not appear
    // with an empty text.
    EXPECT_EQ(overlay.text->text(), "frames=1");
    for (int i = 0; i < 30; ++i) runtime.step(kDt);
    // One reading came with the key press, so thirty further steps added two. The figures are
    // refreshed at intervals and not in each step.
    EXPECT_EQ(readings, 3) << "a few readings a second";
    const rt::DrawList2D list = draw();
    ASSERT_FALSE(list.quads.empty());
    EXPECT_LT(list.quads.front().max.y, 300.0f) << "at the top of the screen";
    runtime.input().pressKey("f3");
    runtime.step(kDt);
    EXPECT_FALSE(overlay.shown());
    EXPECT_TRUE(draw().quads.empty());
}

// Uses its own runtime and no fixture, because here the installation itself has to fail.
TEST(CanvasSystemInstall, AMissingOrBrokenFontSaysWhichFile) {
    const std::filesystem::path dir = MakeTempFolder("canvas_font");
    std::filesystem::create_directories(dir / "fonts");
    rt::Runtime runtime{1};
    const std::filesystem::path font = dir / rt::CanvasSystem::kFontFile;
    // These run in order on the same path and build on each other: the file written by the second
    // is what the third removes before it makes the pipe.
    const std::function<void()> spoils[] = {
        [] {},                                             // missing
        [&] { std::ofstream(font) << "not a font"; },      // broken
        [&] {                                              // a pipe, which would block the start
            std::filesystem::remove(font);
            // ASSERT works here because the lambda returns nothing; a failure would leave the
            // lambda but not the test.
            ASSERT_EQ(::mkfifo(font.c_str(), 0644), 0);
        },
    };
    for (const auto& spoil : spoils) {
        spoil();
        try {
            rt::CanvasSystem::install(runtime, dir);
            // Reached when the installation succeeds. Without it a font error that went unreported
            // would pass silently.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("Dosis-ExtraBold.otf"), std::string::npos) << e.what();
        }
    }
    // Looked at after three failed attempts on one runtime, so none of them may have left an
    // overlay builder behind.
    EXPECT_EQ(runtime.overlayBuilder(), nullptr) << "nothing half-installed";
    std::filesystem::remove_all(dir);
}

namespace {
// Counts the textures created and throws their pixels away.
class CountingTextures : public rt::TextureStore {
public:
    int created = 0;
    rt::TextureId picture(std::string_view) override { return 0; }
    glm::ivec2 size(rt::TextureId) const override { return {rt::sdl::TtfFont::kAtlasSize, rt::sdl::TtfFont::kAtlasSize}; }
    // The count doubles as the id, so the first id is 1 and 0 keeps its meaning of no texture.
    rt::TextureId create(int, int) override { return static_cast<rt::TextureId>(++created); }
    void update(rt::TextureId, int, int, int, int, const uint8_t*) override {}
};
}  // namespace

// Glyphs are rasterised for the size at which they are drawn, so steadily changing sizes would
// fill page after page if old ones were never reused.
TEST_F(LabelLayout, TheGlyphAtlasStaysBoundedWhileSizesChange) {
    CountingTextures textures;
    runtime.setTextures(&textures);
    rt::Label& label = makeLabel("The quick brown fox jumps over the lazy dog 0123456789", {1080, 1920});
    // Goes through 81 sizes. The label is large enough to keep its text visible at each of them.
    for (int size = 40; size <= 200; size += 2) {  // as while a window is dragged larger
        label.fontSize = static_cast<float>(size);
        const rt::DrawList2D list = draw();
        ASSERT_FALSE(list.quads.empty());
        // With a store present the glyphs must come from a texture, unlike the plain quads of the
        // tests without one.
        EXPECT_NE(list.quads.front().texture, 0u);
    }
    // Shows that one page was not enough, so the limit below is really put under pressure.
    EXPECT_GT(textures.created, 1);
    // The counter never goes down, so replacing a full page must reuse its texture; creating a new
    // one each time would soon pass this limit.
    EXPECT_LE(textures.created, static_cast<int>(rt::sdl::TtfFont::kMaxPages) + 1);
    runtime.setTextures(nullptr);
}

TEST_F(LabelLayout, ALabelIsLaidOutOncePerChangeNotEveryFrame) {
    rt::Label& label = makeLabel("COINS 120", {600, 200});
    // Captured by reference in the steps below, so the resize step changes the window for itself
    // and for those after it.
    glm::ivec2 window{1080, 1920};
    struct Step {
        const char* what;
        std::function<void()> change;
        std::size_t newLayouts;  // over the ten frames drawn after the change
    };
    // The steps add up on one label, so their order matters: writing the same text again is a
    // repeat only while the text is still "COINS 120". Changes that affect the glyphs cost one
    // layout. Moving the label costs none, so the stored layout cannot depend on its position.
    const Step steps[] = {
        {"first shown", [] {}, 1},
        {"nothing changed", [] {}, 0},
        {"the same text written again", [&] { label.setText("COINS 120"); }, 0},
        {"a new text", [&] { label.setText("COINS 121"); }, 1},
        {"a new text written in place", [&] { label.textBuffer() = "COINS 122"; }, 1},
        {"a new colour", [&] { label.color = {1, 0, 0, 1}; }, 1},
        {"a new size", [&] { label.fontSize = 60.0f; }, 1},
        {"a resized window", [&] { window = {720, 1280}; }, 1},
        {"a resized box", [&] { label.getComponent<rt::RectTransform>()->size = {300, 200}; }, 1},
        {"moved on the screen", [&] { label.getComponent<rt::RectTransform>()->setAnchoredPosition({50, 50}); }, 0},
        {"hidden for a frame, then shown", [&] {
             label.gameObject().setActive(false);
             draw(window);
             label.gameObject().setActive(true);
         }, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        // Taken after the change, so a draw made inside it, as in the hidden step, is not counted.
        const std::size_t before = system.textLayouts();
        // Ten frames tell a layout that is kept from one made each time: a change should cost 1
        // and not 10.
        for (int frame = 0; frame < 10; ++frame) {
            const rt::DrawList2D list = draw(window);
            ASSERT_FALSE(list.quads.empty());
        }
        EXPECT_EQ(system.textLayouts() - before, s.newLayouts);
    }
}
