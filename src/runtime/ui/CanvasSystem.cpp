/*
 * Draws the canvases of a runtime as 2D quads and sends pointer presses to the components under
 * them. build takes over the current texture store, lets the font start its atlas over, lays out
 * the tree and then emits images and labels in draw order. A label comes out either as a quad for
 * each glyph stamp or as a single quad showing a picture put together from those stamps. The
 * pointer side recomputes the same layout_ with the window size kept from the last build, and
 * remembers the pressed object between press and release.
 */
#include "runtime/ui/CanvasSystem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/sdl/TtfFont.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/CanvasScaler.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/ImageQuads.hpp"
#include "runtime/ui/Label.hpp"
#include "runtime/ui/PointerTarget.hpp"

namespace rt {

namespace {

constexpr glm::vec3 kLuminance{0.299f, 0.587f, 0.114f};
// Pixels on a side of the largest label picture: every drawing backend makes textures this large.
constexpr float kLargestPicture = 2048.0f;

glm::vec4 grey(glm::vec4 c) { return glm::vec4(glm::vec3(glm::dot(glm::vec3(c), kLuminance)), c.w); }

Ref<CanvasSystem>& slot(Runtime& runtime) { return runtime.typeStates().get<Ref<CanvasSystem>>(typeid(CanvasSystem)); }

bool hasRaycastTarget(const GameObject& o) {
    if (const auto* image = o.getComponent<Image>(); image && image->enabled() && image->raycastTarget) return true;
    if (const auto* label = o.getComponent<Label>(); label && label->enabled() && label->raycastTarget) return true;
    return false;
}

std::vector<PointerTarget*> targetsOn(const GameObject& o) {
    std::vector<PointerTarget*> out;
    // Callers loop over this separate list, so a handler that adds a component to the object does
    // not disturb the loop.
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<PointerTarget*>(c.get()); t && c->isActiveAndEnabled()) out.push_back(t);
    return out;
}

// Offsets at which the text is stamped to draw an outline of the given radius (none for 0),
// close enough that neighbouring stamps overlap.
void outlineRing(float radiusPixels, std::vector<glm::vec2>& ring) {
    ring.clear();
    if (radiusPixels <= 0.0f) return;
    constexpr float kTau = 6.28318530718f;
    constexpr float kStampSpacingPixels = 2.0f;
    constexpr int kMinStamps = 8;
    constexpr int kMaxStamps = 32;
    // The circumference is divided into steps of about 2 pixels within the limits: radius 4 gives
    // ceil(12.57) = 13 stamps, radius 1 is raised to 8 and radius 20 is cut to 32.
    const int stamps = std::clamp(static_cast<int>(std::ceil(kTau * radiusPixels / kStampSpacingPixels)), kMinStamps, kMaxStamps);
    for (int i = 0; i < stamps; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(stamps);
        ring.emplace_back(std::cos(a) * radiusPixels, std::sin(a) * radiusPixels);
    }
}

// The tint a button gives an image it draws its state on.
glm::vec4 buttonTint(const Image& image) {
    const GameObject& o = image.gameObject();
    // The button is looked for on the image's own object and then on its direct parent, no higher.
    // It counts only if this image is its graphic, so other images beside it keep their colour.
    for (const GameObject* owner : {static_cast<const GameObject*>(&o), static_cast<const GameObject*>(o.parent())}) {
        if (!owner) continue;
        if (const auto* button = owner->getComponent<Button>(); button && button->enabled() && button->graphic() == &image)
            return button->stateTint();
    }
    return glm::vec4(1.0f);
}

}  // namespace

CanvasSystem::CanvasSystem() = default;
CanvasSystem::~CanvasSystem() = default;

CanvasSystem& CanvasSystem::install(Runtime& runtime, const std::filesystem::path& dataDir) {
    // Loading comes first because it throws for an unreadable file, and at this point nothing has
    // been added to the runtime yet.
    auto font = std::make_unique<sdl::TtfFont>(dataDir / kFontFile);
    GameObject& o = runtime.createObject("EventSystem");
    o.markPersistent();
    CanvasSystem& system = o.addComponent<CanvasSystem>();
    system.setFont(std::move(font));
    runtime.setOverlayBuilder(&system);
    runtime.setUIRaycaster(&system);
    slot(runtime) = &system;
    return system;
}

CanvasSystem* CanvasSystem::of(Runtime& runtime) { return slot(runtime).get(); }

void CanvasSystem::setFont(std::unique_ptr<sdl::TtfFont> font) { font_ = std::move(font); }

FontSource* CanvasSystem::font() const { return font_.get(); }

void CanvasSystem::onDestroy() {
    Runtime& r = runtime();
    // The registrations are cleared only while they still point here, so another system installed
    // in the meantime keeps its own.
    if (r.overlayBuilder() == this) r.setOverlayBuilder(nullptr);
    if (r.uiRaycaster() == this) r.setUIRaycaster(nullptr);
}

// --- drawing ---

void CanvasSystem::syncTextures(TextureStore* textures) {
    // Texture ids mean something only to the store that made them, so a change of store drops both
    // the built-in shapes and the glyphs. With the same store this returns at once and the caches
    // survive.
    if (textures == textures_) return;
    textures_ = textures;
    sprites_.reset();
    if (font_) font_->setTextures(textures_);
}

void CanvasSystem::build(Runtime& runtime, glm::ivec2 windowPixels, DrawList2D& out) {
    window_ = windowPixels;
    syncTextures(runtime.textures());
    // This has to precede the first label: it may start the atlas over, and glyph positions
    // already handed to quads would then point at the wrong pictures.
    if (font_ && textures_) font_->beginFrame();
    layout_.compute(runtime, window_);
    for (const LaidOutCanvas* canvas : layout_.canvases())
        for (const LaidOutElement& e : canvas->elements) {
            // The image goes first, so a label on the same object is drawn over it.
            if (const auto* image = e.object->getComponent<Image>(); image && image->enabled()) drawImage(*image, e, out.quads);
            if (const auto* label = e.object->getComponent<Label>(); label && label->enabled()) drawLabel(*label, e, out);
        }
    laidOut_.endFrame();
}

void CanvasSystem::drawImage(const Image& image, const LaidOutElement& e, std::vector<Quad2D>& out) {
    glm::vec4 color = image.color * buttonTint(image);
    color.w *= e.alpha;
    // An invisible image stops here, before its sprite is looked up or made.
    if (color.w <= 0.0f) return;
    if (e.greyscale) color = grey(color);
    const TextureId texture = sprites_.resolve(textures_, image.sprite.picture);
    ImageRect rect{e.min, e.max, e.pixelScale, texture && textures_ ? textures_->size(texture) : glm::ivec2(0)};
    appendImageQuads(image, rect, texture, color, e.greyscale, out);
}

glm::ivec2 CanvasSystem::pictureSize(std::string_view sprite) {
    // This can be called outside build, so the store is brought up to date before the lookup.
    syncTextures(runtime().textures());
    const TextureId texture = sprites_.resolve(textures_, sprite);
    return texture ? textures_->size(texture) : glm::ivec2(0);
}

void CanvasSystem::layoutLabel(const Label& label, glm::vec2 boxPixels, TextBlock& out) {
    if (!font_) {
        out = TextBlock{};
        return;
    }
    if (label.richText)
        parseRichText(label.text(), runs_);
    else
        plainText(label.text(), runs_);
    layoutText(*font_, runs_, styleOf(label), boxPixels, out);
}

TextStyle CanvasSystem::styleOf(const Label& label) const {
    const float scale = canvasScale(window_);
    TextStyle style;
    // Font sizes are in reference pixels: size 48 in a 540x960 window is laid out at 24 pixels.
    // The element's own scale is left out on purpose, as drawLabel applies it later.
    style.pixelSize = label.fontSize * scale;
    style.scale = scale;
    style.color = label.color;
    style.hAlign = label.hAlign;
    style.vAlign = label.vAlign;
    style.wrap = label.wrap;
    style.lineSpacing = label.lineSpacing;
    return style;
}

template <typename Stamp>
void CanvasSystem::forEachStamp(const Label& label, const TextBlock& text, Stamp&& stamp) const {
    // The outline is the text stamped around a circle of the outline's width (ring_); the shadow
    // repeats the same stamps, shifted; the text goes on top.
    const float scale = canvasScale(window_);
    auto stampAll = [&](glm::vec2 shift, glm::vec4 tint, bool withText) {
        for (const PlacedGlyph& g : text.glyphs) {
            // The glyph contributes its alpha but not its colour, so rich text colours do not show
            // in the outline or shadow.
            const glm::vec4 color(glm::vec3(tint), tint.w * g.color.w);
            for (const glm::vec2 offset : ring_) stamp(g, shift + offset, color);
            if (withText) stamp(g, shift, color);
        }
    };
    // The offset's y points up while glyph positions grow downwards, hence the minus. The shadow
    // includes the unshifted text because the ring alone could leave the inside of thick letters
    // open; the outline can do without, as the text covers it. Five glyphs with a ring of 13 make
    // 70 shadow, 65 outline and 5 text stamps, 140 in all.
    if (label.shadowColor.w > 0.0f)
        stampAll(glm::vec2(label.shadowOffset.x, -label.shadowOffset.y) * scale, label.shadowColor, true);
    if (!ring_.empty()) stampAll(glm::vec2(0.0f), label.outlineColor, false);
    for (const PlacedGlyph& g : text.glyphs) stamp(g, glm::vec2(0.0f), g.color);
}

void CanvasSystem::drawLabel(const Label& label, const LaidOutElement& e, DrawList2D& out) {
    if (label.text().empty() || e.alpha <= 0.0f) return;
    // Negative scales mirror the element, but its box still needs a positive size; a zero scale
    // has to leave here because the box is divided by it.
    const glm::vec2 rel = glm::abs(e.relativeScale);
    if (rel.x <= 0.0f || rel.y <= 0.0f) return;
    // Text is laid out at the canvas's scale, so it stays crisp, and then follows the element's
    // own scale (a popping countdown digit is stretched, not re-rasterised every frame).
    const glm::vec2 box = (e.max - e.min) / rel;
    // Two pointers of capture fit the function's own storage, so asking for the cached layout
    // allocates nothing.
    const struct {
        const Label& label;
        glm::vec2 box;
    } request{label, box};
    // The generation is part of the request because a laid out text holds atlas textures and
    // coordinates, which are of no use once the atlas has started over.
    const TextBlock& text = laidOut_.get(label, styleOf(label), box, font_ ? font_->generation() : 0,
                                         [this, &request](TextBlock& out) { layoutLabel(request.label, request.box, out); });
    // Unscaled text sits on whole pixels, so the atlas is sampled one texel per pixel.
    const glm::vec2 origin = e.relativeScale == glm::vec2(1.0f) ? glm::round(e.topLeft) : e.topLeft;
    // A transparent outline empties the ring, so the shadow is then a single copy of the text.
    // ring_ has to be set before either way of stamping below, since both read it.
    outlineRing(label.outlineColor.w > 0.0f ? label.outlineWidth * canvasScale(window_) : 0.0f, ring_);
    // A mirrored label keeps its letters the right way round, which one picture cannot.
    if (label.drawFromPicture && e.relativeScale.x > 0.0f && e.relativeScale.y > 0.0f &&
        drawLabelPicture(label, text, e, origin, out))
        return;
    forEachStamp(label, text, [&](const PlacedGlyph& g, glm::vec2 shift, glm::vec4 color) {
        color.w *= e.alpha;
        if (color.w <= 0.0f) return;
        const glm::vec2 a = origin + (g.min + shift) * e.relativeScale;
        const glm::vec2 b = origin + (g.max + shift) * e.relativeScale;
        Quad2D q;
        // With a negative scale a and b change places; sorting them without swapping the texture
        // coordinates is what keeps the letters readable.
        q.min = glm::min(a, b);
        q.max = glm::max(a, b);
        q.uvMin = g.uvMin;
        q.uvMax = g.uvMax;
        q.texture = g.texture;
        q.color = e.greyscale ? grey(color) : color;
        q.greyscale = e.greyscale;
        out.quads.push_back(q);
    });
}

// Returns true when the label is dealt with, even if there was nothing to show, and false when the
// caller must draw the stamps as quads itself.
bool CanvasSystem::drawLabelPicture(const Label& label, const TextBlock& text, const LaidOutElement& e, glm::vec2 origin,
                                    DrawList2D& out) {
    // The stamps at the label's own size and colours, from its top-left; the element's scale,
    // alpha and grey go to the one quad that shows the picture.
    const size_t first = out.stamps.size();
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    forEachStamp(label, text, [&](const PlacedGlyph& g, glm::vec2 shift, glm::vec4 color) {
        if (color.w <= 0.0f) return;
        Quad2D q;
        q.min = g.min + shift;
        q.max = g.max + shift;
        q.uvMin = g.uvMin;
        q.uvMax = g.uvMax;
        q.texture = g.texture;
        q.color = color;
        low = glm::min(low, q.min);
        high = glm::max(high, q.max);
        out.stamps.push_back(q);
    });
    // No stamp was visible, and true keeps the caller from going through them again.
    if (out.stamps.size() == first) return true;
    // Whole pixels, so an unscaled picture lands texel on pixel; a clear pixel all round, so a
    // stretched picture's edges fade out as the stamps' would.
    const glm::vec2 corner = glm::floor(low) - 1.0f;
    // If the stamps span 3.4 to 20.2 on an axis, the corner is 2 and the size 21 + 1 - 2 = 20, so
    // the picture covers 2 to 22.
    const glm::vec2 size = glm::ceil(high) + 1.0f - corner;
    if (size.x > kLargestPicture || size.y > kLargestPicture) {
        // Takes back this label's stamps, so the list holds none that no picture refers to.
        out.stamps.resize(first);
        return false;
    }
    // Moves the stamps from label coordinates to the picture's, whose origin is its top-left
    // corner.
    for (size_t i = first; i < out.stamps.size(); ++i) {
        out.stamps[i].min -= corner;
        out.stamps[i].max -= corner;
    }
    StampedPicture2D picture;
    picture.size = glm::ivec2(size);
    picture.generation = font_ ? font_->generation() : 0;
    picture.firstStamp = static_cast<uint32_t>(first);
    picture.stampCount = static_cast<uint32_t>(out.stamps.size() - first);
    Quad2D q;
    // Adding the corner back puts the picture where the stamps would have been, which can be above
    // or left of the label's origin when there is an outline.
    q.min = origin + corner * e.relativeScale;
    q.max = origin + (corner + size) * e.relativeScale;
    // The colours are already in the stamps, so the quad is white and carries just the element's
    // alpha.
    q.color = glm::vec4(1.0f, 1.0f, 1.0f, e.alpha);
    q.greyscale = e.greyscale;
    // The index is read before the picture is added, so it names the entry pushed next.
    q.picture = static_cast<int32_t>(out.pictures.size());
    out.pictures.push_back(picture);
    out.quads.push_back(q);
    return true;
}

// --- pointer ---

void CanvasSystem::raycast(glm::vec2 screenPoint, std::vector<GameObject*>& hits) {
    hits.clear();
    // Laid out again so that the test sees objects where they are now, not where the last frame
    // drew them.
    layout_.compute(runtime(), window_);
    // The pointer comes in reference pixels while the layout is in window pixels: in a 540x960
    // window the point (400, 600) is tested as (200, 300).
    const glm::vec2 p = canvasToWindow(screenPoint, window_);
    const auto& canvases = layout_.canvases();
    // Both loops run against the draw order, so the first hit is the topmost element.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c)
        for (auto e = (*c)->elements.rbegin(); e != (*c)->elements.rend(); ++e) {
            if (!e->blocksRaycasts || !hasRaycastTarget(*e->object)) continue;
            if (p.x >= e->min.x && p.x <= e->max.x && p.y >= e->min.y && p.y <= e->max.y) hits.push_back(e->object);
        }
}

// Only the topmost hit counts, and the search goes up from it to the nearest object with an active
// pointer target. A picture that takes raycasts but has no such object above it therefore blocks
// whatever lies beneath.
GameObject* CanvasSystem::handlerObject(glm::vec2 point) {
    raycast(point, hits_);
    if (hits_.empty()) return nullptr;
    for (GameObject* o = hits_.front(); o; o = o->parent())
        if (!targetsOn(*o).empty()) return o;
    return nullptr;
}

void CanvasSystem::update() { dispatchPointer(); }

void CanvasSystem::dispatchPointer() {
    Input& input = runtime().input();
    // The press is handled before the release, so a tap that begins and ends within one frame
    // still makes a click.
    if (input.pointerPressedThisFrame()) {
        GameObject* target = handlerObject(input.pointerPosition());
        pressed_ = target;
        if (target)
            for (PointerTarget* t : targetsOn(*target)) t->onPointerDown();
    }
    if (input.pointerReleasedThisFrame()) {
        GameObject* pressed = pressed_.get();
        // Cleared before any handler runs, so the press is finished whatever the handlers do.
        pressed_ = nullptr;
        if (!pressed) return;
        // Sent wherever the release lands, and ahead of the click, so a button has left its
        // pressed state when its click handlers run.
        for (PointerTarget* t : targetsOn(*pressed)) t->onPointerUp();
        // A click when the release lands on the pressed object or anything under it.
        raycast(input.pointerPosition(), hits_);
        bool onPressed = false;
        if (!hits_.empty())
            for (const GameObject* o = hits_.front(); o && !onPressed; o = o->parent()) onPressed = o == pressed;
        // The release handlers may have hidden the object or disabled components, so both are
        // looked at afresh.
        if (onPressed && pressed->activeInHierarchy())
            for (PointerTarget* t : targetsOn(*pressed)) t->onPointerClick();
    }
}

}  // namespace rt
