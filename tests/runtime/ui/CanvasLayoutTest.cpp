/*
 * Builds small canvases with the fixture's helpers, draws them without a window, and compares the
 * resulting quads with positions worked out by hand. Element positions are given in a 1080x1920
 * reference frame with y pointing up from the anchor, while quads come back in window pixels with
 * y pointing down. A draw with no window size gives quads at the reference size, where the two
 * units match. Quads arrive in paint order, so a test finds an element by its index, and adding or
 * reordering objects shifts the indices that later checks rely on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/CanvasGroup.hpp"
#include "runtime/ui/GreyscaleEffect.hpp"

namespace {

// Expected corners in window pixels: min is the upper left and max the lower right, since y grows
// downwards.
struct Rect {
    glm::vec2 min, max;
};

// Compares corner by corner with a hundredth of a pixel of slack, as scales such as 0.5625 give
// fractional edges. These are EXPECT checks, so one wrong edge still lets the others report, with
// the text in what added to the message.
void expectRect(const rt::Quad2D& q, Rect r, const char* what) {
    EXPECT_NEAR(q.min.x, r.min.x, 0.01f) << what;
    EXPECT_NEAR(q.min.y, r.min.y, 0.01f) << what;
    EXPECT_NEAR(q.max.x, r.max.x, 0.01f) << what;
    EXPECT_NEAR(q.max.y, r.max.y, 0.01f) << what;
}

// Pictures of known sizes, as a drawing backend would hold them.
class FakeTextures : public rt::TextureStore {
public:
    // One name resolves, to id 5; any other name gives 0, which the nine-slice test relies on to
    // stand for a picture that does not exist.
    rt::TextureId picture(std::string_view name) override { return name == "panel" ? 5 : 0; }
    // Ids other than 5, including 0, report 32x32, so a size of zero for a missing picture cannot
    // have come from here.
    glm::ivec2 size(rt::TextureId texture) const override { return texture == 5 ? glm::ivec2(64, 64) : glm::ivec2(32, 32); }
    rt::TextureId create(int, int) override { return next_++; }
    void update(rt::TextureId, int, int, int, int, const uint8_t*) override {}

private:
    // Starts well above 5, so a created texture cannot be mistaken for the panel picture.
    rt::TextureId next_ = 100;
};

}  // namespace

class CanvasLayout : public UiFixture {};

// Draws one tree at three window sizes. The order of creation below is the order of the rectangles
// in each case, so a new element needs a rectangle at the same place in all three lists.
TEST_F(CanvasLayout, AnchoredAndNestedRectanglesFollowTheWindow) {
    rt::GameObject& canvas = makeCanvas("Canvas");
    makeBox("Centre", canvas, {0.0f, 420.0f}, {360.0f, 360.0f});
    // The offset runs from the anchored corner to the same corner of the element. Here the right
    // edge lies 40 left of 1080 and the top 40 down, which gives x 840..1040 and y 40..140.
    rt::GameObject& corner = rt::createUIObject(runtime, "Corner", &canvas, {1.0f, 1.0f}, {-40.0f, -40.0f}, {200.0f, 100.0f});
    corner.addComponent<rt::Image>();
    rt::GameObject& panel = rt::createUIObject(runtime, "Panel", &canvas, {0.0f, 1.0f}, {40.0f, -40.0f}, {400.0f, 300.0f});
    panel.addComponent<rt::Image>();
    rt::GameObject& inner = rt::createStretchedUIObject(runtime, "Inner", &panel);
    // Insets each side by 20 from the parent: the panel covers x 40..440 and y 40..340, so this
    // covers 60..420 and 60..320.
    inner.getComponent<rt::RectTransform>()->stretch(20.0f);
    inner.addComponent<rt::Image>();
    rt::GameObject& small = makeBox("Scaled", canvas, {0.0f, -400.0f}, {200.0f, 200.0f});
    // Scales about the centre, so the 200 unit box is drawn 100 wide around x 540, y 960 + 400 =
    // 1360.
    small.transform().setLocalScale(glm::vec3(0.5f));
    // The parent's scale applies to both the offset and the size: 100 to the right becomes 50, so
    // the centre is at x 590, and the box is drawn 50 wide, from 565 to 615.
    makeBox("Child of scaled", small, {100.0f, 0.0f}, {100.0f, 100.0f});

    struct Case {
        glm::ivec2 window;
        std::vector<Rect> rects;  // in tree order
    };
    // In the square window the scale is 1080 / 1920 = 0.5625, so the canvas is 1080 / 0.5625 =
    // 1920 units wide. The corner element's right edge is then (1920 - 40) * 0.5625 = 1057.5,
    // while the centred box stays around x 540.
    const Case cases[] = {
        {{1080, 1920},
         {{{360, 360}, {720, 720}},
          {{840, 40}, {1040, 140}},
          {{40, 40}, {440, 340}},
          {{60, 60}, {420, 320}},
          {{490, 1310}, {590, 1410}},
          {{565, 1335}, {615, 1385}}}},
        // Half size: everything halves.
        {{540, 960},
         {{{180, 180}, {360, 360}},
          {{420, 20}, {520, 70}},
          {{20, 20}, {220, 170}},
          {{30, 30}, {210, 160}},
          {{245, 655}, {295, 705}},
          {{282.5f, 667.5f}, {307.5f, 692.5f}}}},
        // A square window: the reference frame fits its height (scale 0.5625), the canvas is wider
        // and the corner element follows the window's right edge.
        {{1080, 1080},
         {{{438.75f, 202.5f}, {641.25f, 405}},
          {{945, 22.5f}, {1057.5f, 78.75f}},
          {{22.5f, 22.5f}, {247.5f, 191.25f}},
          {{33.75f, 33.75f}, {236.25f, 180}},
          {{511.875f, 736.875f}, {568.125f, 793.125f}},
          {{554.0625f, 750.9375f}, {582.1875f, 779.0625f}}}},
    };
    for (const Case& c : cases) {
        const rt::DrawList2D list = draw(c.window);
        // Has to stop the test on a mismatch, because the loop below indexes both lists with the
        // same counter.
        ASSERT_EQ(list.quads.size(), c.rects.size());
        for (size_t i = 0; i < c.rects.size(); ++i) expectRect(list.quads[i], c.rects[i], "element");
    }
    // The size is in canvas units before scaling: 400 - 2 * 20 by 300 - 2 * 20. It stays so even
    // though the last draw was at scale 0.5625.
    EXPECT_EQ(inner.getComponent<rt::RectTransform>()->rectSize(), glm::vec2(360.0f, 260.0f));
}

// Checks the three sorting keys in turn: the layer, then the order within a layer, then the
// position among siblings.
TEST_F(CanvasLayout, LayersThenOrderThenSiblingsDecideTheDrawOrder) {
    // Created out of order on purpose; the colour's red channel says where each must be drawn.
    struct Entry {
        rt::CanvasLayer layer;
        int order;
        float rank;
    };
    // The two Screen canvases are listed with order 5 before order 0, so neither creation order
    // nor the layer alone could give ranks 2 and 3. Rank 1 is left free for the second UI canvas
    // below.
    const Entry entries[] = {{rt::CanvasLayer::Loading, 0, 6}, {rt::CanvasLayer::UI, 0, 0}, {rt::CanvasLayer::Popup, 0, 4},
                             {rt::CanvasLayer::Screen, 5, 3},  {rt::CanvasLayer::Screen, 0, 2}, {rt::CanvasLayer::Notification, 0, 5}};
    for (const Entry& e : entries) makeBox("Box", makeCanvas("Canvas", e.layer, e.order), {0, 0}, {10, 10}, {e.rank, 0, 0, 1});
    // Siblings: the later is on top; moving one last puts it on top.
    rt::GameObject& ui = makeCanvas("Second UI canvas", rt::CanvasLayer::UI, 0);
    // Red is 1 for both siblings and green tells them apart. Their canvas ties with the rank 0 one
    // on layer and order, and is expected after it because it was created later.
    rt::GameObject& first = makeBox("First", ui, {0, 0}, {10, 10}, {1, 1, 0, 1});
    makeBox("Second", ui, {0, 0}, {10, 10}, {1, 2, 0, 1});
    // Moves First behind Second in the child list, so green 2 is painted before green 1.
    first.transform().setAsLastSibling();

    const rt::DrawList2D list = draw();
    std::vector<glm::vec2> seen;
    // Red and green are enough to identify a box, so the whole paint order can be compared as one
    // list.
    for (const rt::Quad2D& q : list.quads) seen.emplace_back(q.color.x, q.color.y);
    const std::vector<glm::vec2> expected{{0, 0}, {1, 2}, {1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};
    EXPECT_EQ(seen, expected);
}

// A group's alpha applies to its own object and to what lies below it, and nested groups multiply.
TEST_F(CanvasLayout, GroupsMultiplyOpacityAndDisabledCanvasesAreNotDrawn) {
    rt::GameObject& canvas = makeCanvas("Canvas");
    rt::GameObject& outer = makeBox("Outer", canvas, {0, 0}, {100, 100}, {1, 1, 1, 1});
    outer.addComponent<rt::CanvasGroup>().alpha = 0.5f;
    rt::GameObject& inner = makeBox("Inner", outer, {0, 0}, {50, 50}, {1, 1, 1, 0.8f});
    inner.addComponent<rt::CanvasGroup>().alpha = 0.5f;
    // Sits under both groups, but its own alpha of zero already makes the product zero, so no quad
    // is expected for it.
    rt::GameObject& hidden = makeBox("Hidden", inner, {0, 0}, {10, 10});
    hidden.getComponent<rt::Image>()->color.w = 0.0f;

    rt::DrawList2D list = draw();
    ASSERT_EQ(list.quads.size(), 2u) << "a fully transparent image adds nothing";
    EXPECT_FLOAT_EQ(list.quads[0].color.w, 0.5f);
    // The image's 0.8 times both groups' 0.5 gives 0.2. The outer image, under one group, gets 1 *
    // 0.5.
    EXPECT_FLOAT_EQ(list.quads[1].color.w, 0.8f * 0.25f);

    // Switches off the Canvas component while its object stays active, and that alone must remove
    // the whole tree from the drawing.
    canvas.getComponent<rt::Canvas>()->setEnabled(false);
    EXPECT_TRUE(draw().quads.empty());
}

// Checks that a partial fill cuts the quad and its texture coordinates by the same share, so the
// picture is cropped and not squeezed.
TEST_F(CanvasLayout, FillAmountDrawsTheFilledPart) {
    rt::GameObject& canvas = makeCanvas("Canvas");
    rt::Image& bar = *makeBox("Bar", canvas, {0, 0}, {400, 100}).getComponent<rt::Image>();
    bar.type = rt::Image::Type::Filled;
    // The bar spans x 340..740, y 910..1010 at the reference size.
    struct Case {
        rt::Image::FillMethod method;
        rt::Image::FillOrigin origin;
        float amount;
        Rect rect;
        glm::vec2 uvMin, uvMax;
    };
    using M = rt::Image::FillMethod;
    using O = rt::Image::FillOrigin;
    // Start means left for a horizontal fill and bottom for a vertical one. With 0.3 vertical from
    // Start, 30 of the 100 pixels remain, y 980..1010, and v runs 0.7..1 because v grows downwards
    // like y. The last row passes 1.5 and expects the full bar, so amounts above 1 are clamped.
    const Case cases[] = {
        {M::Horizontal, O::Start, 0.25f, {{340, 910}, {440, 1010}}, {0, 0}, {0.25f, 1}},
        {M::Horizontal, O::End, 0.25f, {{640, 910}, {740, 1010}}, {0.75f, 0}, {1, 1}},
        {M::Vertical, O::Start, 0.3f, {{340, 980}, {740, 1010}}, {0, 0.7f}, {1, 1}},
        {M::Vertical, O::End, 0.3f, {{340, 910}, {740, 940}}, {0, 0}, {1, 0.3f}},
        {M::Horizontal, O::Start, 1.5f, {{340, 910}, {740, 1010}}, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        bar.fillAmount = c.amount;
        // Draws straight after changing the fields, so the image must read its fill settings at
        // draw time.
        const rt::DrawList2D list = draw();
        ASSERT_EQ(list.quads.size(), 1u);
        expectRect(list.quads[0], c.rect, "fill");
        EXPECT_NEAR(list.quads[0].uvMin.x, c.uvMin.x, 1e-5f);
        EXPECT_NEAR(list.quads[0].uvMin.y, c.uvMin.y, 1e-5f);
        EXPECT_NEAR(list.quads[0].uvMax.x, c.uvMax.x, 1e-5f);
        EXPECT_NEAR(list.quads[0].uvMax.y, c.uvMax.y, 1e-5f);
    }
    // An empty bar must add no quad at all, not one of zero width.
    bar.fillAmount = 0.0f;
    EXPECT_TRUE(draw().quads.empty());

    // Radial, clockwise from the top: half a turn covers the right half only, a quarter the
    // upper right quarter (as strips, so area is approximate).
    bar.fillMethod = M::Radial360;
    bar.fillOrigin = O::Start;
    // Sets the fill and returns the share of the 400x100 bar that the strips cover. Summing areas
    // works only if strips do not overlap; an overlap would show as too large a share. It leaves
    // the new amount set on the image.
    auto area = [this](float amount, rt::Image& image) {
        image.fillAmount = amount;
        float sum = 0.0f;
        for (const rt::Quad2D& q : draw().quads) {
            EXPECT_GE(q.min.x, 340.0f - 1e-3f);
            sum += (q.max.x - q.min.x) * (q.max.y - q.min.y);
        }
        return sum / (400.0f * 100.0f);
    };
    // Half a turn ends on the vertical centre line, so the strips can match it almost exactly. The
    // other amounts get a wider tolerance.
    EXPECT_NEAR(area(0.5f, bar), 0.5f, 1e-4f);
    EXPECT_NEAR(area(0.25f, bar), 0.25f, 0.02f);
    EXPECT_NEAR(area(0.75f, bar), 0.75f, 0.02f);
    // The amount must be set to 0.5 again, as the last area call left it at 0.75. The bar's centre
    // is x 340 + 200 = 540, and no strip may start left of it.
    for (const rt::Quad2D& q : [&] { bar.fillAmount = 0.5f; return draw().quads; }()) EXPECT_GE(q.min.x, 540.0f - 1e-3f);
}

// Uses picture "panel" of the fake store, so the texture coordinates of the slices can be worked
// out from a known size.
TEST_F(CanvasLayout, NineSliceKeepsBordersAndStretchesTheMiddle) {
    FakeTextures textures;
    // The runtime is given the address of a local object. It is cleared at the end of the test
    // because the fixture's runtime outlives this function's locals.
    runtime.setTextures(&textures);
    rt::GameObject& canvas = makeCanvas("Canvas");
    rt::Image& panel = *makeBox("Panel", canvas, {0, 0}, {300, 200}).getComponent<rt::Image>();
    panel.sprite.picture = "panel";
    panel.type = rt::Image::Type::Sliced;
    panel.borders = glm::vec4(16.0f);  // a 64x64 picture: a quarter of it on each side

    for (glm::ivec2 window : {glm::ivec2(1080, 1920), glm::ivec2(540, 960)}) {
        // Both windows have the reference proportions, so the width alone gives the canvas scale:
        // 1 and then 0.5.
        const float s = static_cast<float>(window.x) / 1080.0f;
        const rt::DrawList2D list = draw(window);
        // The slices come row by row from the top left, which makes index 0 the first corner, 4
        // the middle and 8 the last corner.
        ASSERT_EQ(list.quads.size(), 9u);
        const rt::Quad2D& topLeft = list.quads[0];
        const rt::Quad2D& middle = list.quads[4];
        const rt::Quad2D& bottomRight = list.quads[8];
        EXPECT_EQ(topLeft.texture, 5u);
        EXPECT_FLOAT_EQ(topLeft.max.x - topLeft.min.x, 16.0f * s) << "borders keep their size";
        EXPECT_FLOAT_EQ(topLeft.max.y - topLeft.min.y, 16.0f * s);
        // What the two borders leave over: 300 - 32 = 268 at full size and 134 at half size.
        EXPECT_FLOAT_EQ(middle.max.x - middle.min.x, (300.0f - 32.0f) * s) << "the middle stretches";
        EXPECT_FLOAT_EQ(middle.max.y - middle.min.y, (200.0f - 32.0f) * s);
        // The borders' share of the texture is 16 / 64 = 0.25, whatever the window size. The
        // middle therefore samples 0.25 to 0.75.
        EXPECT_EQ(topLeft.uvMax, glm::vec2(0.25f));
        EXPECT_EQ(middle.uvMin, glm::vec2(0.25f));
        EXPECT_EQ(middle.uvMax, glm::vec2(0.75f));
        EXPECT_EQ(bottomRight.uvMax, glm::vec2(1.0f));
        // The outer corners still span the whole element, so the slices leave no gap and do not
        // overrun it.
        EXPECT_FLOAT_EQ(bottomRight.max.x - topLeft.min.x, 300.0f * s);
    }
    EXPECT_EQ(rt::CanvasSystem::of(runtime)->pictureSize("panel"), glm::ivec2(64, 64)) << "the native size of a picture";
    // The store answers id 0 for this name, and that must give a size of zero instead of the 32x32
    // the store would report for id 0.
    EXPECT_EQ(system.pictureSize("missing"), glm::ivec2(0));
    // Smaller than its two borders: they shrink together.
    panel.gameObject().getComponent<rt::RectTransform>()->size = {16.0f, 200.0f};
    const rt::DrawList2D list = draw();
    ASSERT_FALSE(list.quads.empty());
    EXPECT_FLOAT_EQ(list.quads[0].max.x - list.quads[0].min.x, 8.0f);
    runtime.setTextures(nullptr);
}

// Covers the two ways a subtree turns grey, an effect component and a button that is not
// interactable, next to elements that must keep their colour.
TEST_F(CanvasLayout, GreyscaleAndDisabledButtonsDrawTheirSubtreeGrey) {
    rt::GameObject& canvas = makeCanvas("Canvas");
    rt::GameObject& tinted = makeBox("Greyed", canvas, {0, 0}, {100, 100}, {1, 0, 0, 1});
    tinted.addComponent<rt::GreyscaleEffect>();
    makeBox("Child", tinted, {0, 0}, {10, 10}, {0, 0, 1, 1});
    rt::GameObject& buttonObject = makeBox("Button", canvas, {0, 300}, {200, 120}, {0, 1, 0, 1});
    auto& button = buttonObject.addComponent<rt::Button>();
    makeBox("Plain", canvas, {0, -300}, {10, 10}, {1, 0, 0, 1});

    rt::DrawList2D list = draw();
    // In paint order: the greyed box, its child, the button and the plain box. The indices below
    // depend on it.
    ASSERT_EQ(list.quads.size(), 4u);
    // The child has no effect of its own and starts out blue, so its equal channels show that the
    // grey is inherited from its parent.
    for (int i : {0, 1}) {
        EXPECT_TRUE(list.quads[i].greyscale);
        EXPECT_FLOAT_EQ(list.quads[i].color.x, list.quads[i].color.y) << "colours turn grey too";
        EXPECT_FLOAT_EQ(list.quads[i].color.y, list.quads[i].color.z);
    }
    EXPECT_FALSE(list.quads[2].greyscale) << "an interactable button keeps its colour";
    EXPECT_EQ(list.quads[2].color, glm::vec4(0, 1, 0, 1));
    EXPECT_FALSE(list.quads[3].greyscale);

    // No step runs between this and the draw, so the button's state has to be read when drawing.
    button.interactable = false;
    list = draw();
    EXPECT_TRUE(list.quads[2].greyscale) << "a disabled button is grey";
    EXPECT_LT(list.quads[2].color.w, 1.0f);
}

// Canvas positions are measured from the canvas centre with y up, whatever the anchors and scales
// of the parents, so a value read from one element can be given to another.
TEST_F(CanvasLayout, CanvasPositionsAgreeAcrossParentsWithDifferentAnchors) {
    rt::GameObject& canvas = makeCanvas("Canvas");
    rt::GameObject& topLeft = rt::createUIObject(runtime, "Coins", &canvas, {0.0f, 1.0f}, {100.0f, -80.0f}, {200.0f, 100.0f});
    rt::GameObject& icon = rt::createUIObject(runtime, "Icon", &topLeft, {0.5f, 0.5f}, {0.0f, 0.0f}, {50.0f, 50.0f});
    rt::GameObject& bottom = rt::createUIObject(runtime, "Panel", &canvas, {0.5f, 0.0f}, {0.0f, 300.0f}, {600.0f, 400.0f});
    // Makes one unit inside this panel two canvas units, so placing a child has to undo the scale
    // as well as the anchor.
    bottom.transform().setLocalScale(glm::vec3(2.0f));
    rt::GameObject& coin = makeBox("Coin", bottom, {10.0f, 0.0f}, {40.0f, 40.0f});

    // The icon's pivot: the coins' centre, 100 + 100 right of the left edge and 80 + 50 below the top.
    const glm::vec2 target{-540.0f + 200.0f, 960.0f - 130.0f};
    EXPECT_EQ(icon.getComponent<rt::RectTransform>()->canvasPosition(), target);
    // The panel's bottom edge is the fixed point, at -960 + 300 = -660. Its centre is 200 local
    // units higher, so 400 after scaling, which gives -260. The coin's own offset of 10 becomes
    // 20.
    EXPECT_EQ(coin.getComponent<rt::RectTransform>()->canvasPosition(), glm::vec2(20.0f, -960.0f + 300.0f + 2.0f * 200.0f));
    coin.getComponent<rt::RectTransform>()->setCanvasPosition(target);
    EXPECT_EQ(coin.getComponent<rt::RectTransform>()->canvasPosition(), target);
    // And it is drawn there: the coin's quad is centred on the icon's.
    const rt::DrawList2D list = draw();
    // The coin is the sole object here with an image; the others are made without one and add no
    // quads.
    ASSERT_EQ(list.quads.size(), 1u);
    // Turns the target into window pixels by flipping y around the centre: (540 - 340, 960 - 830)
    // = (200, 130).
    EXPECT_EQ((list.quads[0].min + list.quads[0].max) * 0.5f, glm::vec2(540.0f + target.x, 960.0f - target.y));
}
