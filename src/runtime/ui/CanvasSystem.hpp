#pragma once
// The interface's event system and drawing: lays out every canvas, fills the 2D overlay each
// drawn frame, answers pointer raycasts (topmost element first) and delivers pointer presses,
// releases and clicks to the pointer targets (buttons) under the pointer.
//
// One per runtime, on a persistent object made by install(); it registers itself as the
// runtime's overlay builder and raycaster. Works headless: layout and raycasts need no
// drawing backend (the window size is then the reference frame's unless set).
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/Ref.hpp"
#include "runtime/Component.hpp"
#include "runtime/render/DrawList2D.hpp"
#include "runtime/ui/BuiltinSprites.hpp"
#include "runtime/ui/CanvasLayout.hpp"
#include "runtime/ui/LabelTextCache.hpp"
#include "runtime/ui/RichText.hpp"
#include "runtime/ui/TextLayout.hpp"
#include "runtime/ui/UIRaycaster.hpp"

namespace rt {

class FontSource;
class Image;
class Label;
namespace sdl {
class TtfFont;
}

class CanvasSystem : public Component, public OverlayBuilder, public UIRaycaster {
public:
    // The game's font, under the data folder.
    static constexpr std::string_view kFontFile = "fonts/Dosis-ExtraBold.otf";

    // Makes the system on a persistent object "EventSystem" and registers it with the runtime.
    // Throws std::runtime_error naming the font file when it cannot be read.
    static CanvasSystem& install(Runtime& runtime, const std::filesystem::path& dataDir);
    // The installed system; none before install.
    static CanvasSystem* of(Runtime& runtime);

    CanvasSystem();
    ~CanvasSystem() override;

    // Appends this frame's quads (canvases in draw order) to `out`.
    void build(Runtime& runtime, glm::ivec2 windowPixels, DrawList2D& out) override;
    // `screenPoint` in canvas pixels (Input's pointer frame); topmost element first.
    void raycast(glm::vec2 screenPoint, std::vector<GameObject*>& hits) override;

    glm::ivec2 windowSize() const { return window_; }
    // For headless runs and tests; drawing sets it every frame.
    void setWindowSize(glm::ivec2 windowPixels) { window_ = windowPixels; }
    FontSource* font() const;
    // A sprite's picture size in pixels (native size, for sizing an image to its picture); zero
    // without a drawing backend or for a picture that is not there.
    glm::ivec2 pictureSize(std::string_view sprite);
    // Lays out a label's text as it would be drawn now (window pixels).
    void layoutLabel(const Label& label, glm::vec2 boxPixels, TextBlock& out);
    // Text layouts drawing has made so far: a label is laid out when it changes, not every frame.
    std::size_t textLayouts() const { return laidOut_.layouts(); }

protected:
    void update() override;
    void onDestroy() override;

private:
    void setFont(std::unique_ptr<sdl::TtfFont> font);
    // Follows the runtime's drawing backend; glyphs and shapes made for another are forgotten.
    void syncTextures(TextureStore* textures);
    void drawImage(const Image& image, const LaidOutElement& e, std::vector<Quad2D>& out);
    void drawLabel(const Label& label, const LaidOutElement& e, DrawList2D& out);
    // The label as one stamped picture (Label::drawFromPicture), its top-left at `origin`; false,
    // drawing nothing, when the picture would be too large.
    bool drawLabelPicture(const Label& label, const TextBlock& text, const LaidOutElement& e, glm::vec2 origin,
                          DrawList2D& out);
    // Calls stamp(glyph, shift, colour) for each stamp of the label, bottom first (ring_ set).
    template <typename Stamp>
    void forEachStamp(const Label& label, const TextBlock& text, Stamp&& stamp) const;
    TextStyle styleOf(const Label& label) const;
    void dispatchPointer();
    GameObject* handlerObject(glm::vec2 point);

    std::unique_ptr<sdl::TtfFont> font_;
    TextureStore* textures_ = nullptr;
    BuiltinSprites sprites_;
    CanvasLayout layout_;
    glm::ivec2 window_{1080, 1920};
    std::vector<TextRun> runs_;
    LabelTextCache laidOut_;
    std::vector<glm::vec2> ring_;
    std::vector<GameObject*> hits_;
    Ref<GameObject> pressed_;
};

}  // namespace rt
