/*
 * Builds a panel of figures on its own canvas and drives it from the toggle key. install creates
 * the object tree and puts the component on the root, while only the panel below is switched on
 * and off, so hiding the panel does not deactivate the object that listens for the key. While the
 * panel is shown, update adds up time until refresh reads the figures again.
 */
#include "runtime/ui/StatsOverlay.hpp"

#include <climits>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/ui/BuiltinSprites.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/Label.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "runtime/ui/UIObject.hpp"

namespace rt {

namespace {
constexpr float kMargin = 20.0f;
constexpr float kPadding = 24.0f;
constexpr float kHeight = 140.0f;
constexpr float kFontSize = 32.0f;
const glm::vec4 kBackColor{0.0f, 0.0f, 0.0f, 0.62f};
const glm::vec4 kTextColor{0.85f, 1.0f, 0.75f, 1.0f};
}  // namespace

StatsOverlay& StatsOverlay::install(Runtime& runtime, std::function<std::string()> figures) {
    GameObject& root = runtime.createObject("Stats Overlay");
    root.layer = kUILayer;
    root.markPersistent();
    auto& canvas = root.addComponent<Canvas>();
    canvas.layer = CanvasLayer::Loading;
    canvas.sortingOrder = INT_MAX;  // above the loading overlay too

    GameObject& panel = createUIObject(runtime, "Panel", &root, {0.5f, 1.0f}, {0.0f, -kMargin}, {0.0f, kHeight});
    auto& rect = *panel.getComponent<RectTransform>();
    // createUIObject put both anchors at the top centre. Spreading them along the top edge turns
    // size.x into an amount added to the parent's width, so -40 leaves 20 on each side.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.size = {-2.0f * kMargin, kHeight};
    auto& back = panel.addComponent<Image>();
    back.sprite.picture = "@rounded";
    back.type = Image::Type::Sliced;
    back.borders = BuiltinSprites::bordersOf("@rounded");
    back.color = kBackColor;
    back.raycastTarget = false;  // figures never block the game

    GameObject& textObject = createStretchedUIObject(runtime, "Figures", &panel);
    textObject.getComponent<RectTransform>()->stretch(kPadding);
    auto& label = textObject.addComponent<Label>();
    label.fontSize = kFontSize;
    label.color = kTextColor;
    label.hAlign = Label::HAlign::Left;
    label.vAlign = Label::VAlign::Top;
    label.richText = false;

    auto& overlay = root.addComponent<StatsOverlay>();
    overlay.figures = std::move(figures);
    overlay.panel = &panel;
    overlay.text = &label;
    panel.setActive(false);
    return overlay;
}

bool StatsOverlay::shown() const { return panel && panel->activeSelf(); }

void StatsOverlay::update() {
    if (runtime().input().keyDown(kToggleKey) && panel) {
        panel->setActive(!panel->activeSelf());
        // Reads at once on opening, so old figures do not stand until the interval has passed.
        if (shown()) refresh();
        return;
    }
    if (!shown()) return;
    // Unscaled time keeps the readings coming when game time is slowed or stopped.
    sinceRefresh_ += runtime().time().unscaledDeltaTime;
    if (sinceRefresh_ >= kRefreshSeconds) refresh();
}

void StatsOverlay::refresh() {
    sinceRefresh_ = 0.0f;
    if (text && figures) text->setText(figures());
}

}  // namespace rt
