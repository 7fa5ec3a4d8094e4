#pragma once
// The game's font through SDL2_ttf: glyphs are rasterised on first use at each pixel size and
// packed into atlas textures of the drawing backend (pages of kAtlasSize, a new page when one is
// full, and all of them reused from scratch when sizes pile up, as while a window is resized).
// Works without a video device; without textures it gives metrics only.
#include <filesystem>
#include <map>
#include <unordered_map>
#include <vector>

#include "runtime/ui/FontSource.hpp"

struct _TTF_Font;

namespace rt {

class TextureStore;

namespace sdl {

class TtfFont : public FontSource {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr size_t kMaxPages = 4;
    static constexpr size_t kReadyPages = 2;  // pages made with the texture store, before any text

    // Throws std::runtime_error naming the file when it cannot be read as a font.
    explicit TtfFont(const std::filesystem::path& file);
    ~TtfFont() override;
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    // Where glyph pictures go; none: metrics only. Changing it forgets the glyphs made so far.
    void setTextures(TextureStore* textures);
    // Before a frame's text is laid out: starts the atlas over when it has grown past kMaxPages
    // (glyphs of the frame before are not needed any more).
    void beginFrame();
    // Changes whenever glyph pictures made earlier are gone (a new texture store, an atlas started
    // over): text laid out before then must be laid out again.
    uint64_t generation() const { return generation_; }

    float lineHeight(int pixelSize, bool bold) override;
    float ascent(int pixelSize, bool bold) override;
    const GlyphInfo& glyph(char32_t codepoint, int pixelSize, bool bold) override;
    float kerning(char32_t left, char32_t right, int pixelSize, bool bold) override;

private:
    _TTF_Font* face(int pixelSize, bool bold);
    GlyphInfo rasterise(_TTF_Font* font, char32_t codepoint);
    // Adds a cleared page to the atlas; false when the texture store cannot make one.
    bool addPage();
    bool place(int width, int height, glm::ivec2& at);

    std::filesystem::path file_;
    std::vector<unsigned char> bytes_;
    std::map<std::pair<int, bool>, _TTF_Font*> faces_;
    // Keyed by codepoint, pixel size and boldness packed into one number.
    std::unordered_map<uint64_t, GlyphInfo> glyphs_;
    TextureStore* textures_ = nullptr;
    std::vector<TextureId> pages_;
    size_t page_ = 0;  // the page being filled
    glm::ivec2 shelf_{0};  // next free spot on the current page's shelf
    int shelfHeight_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace sdl
}  // namespace rt
