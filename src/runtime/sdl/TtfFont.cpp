/*
 * Loads a font file into memory, opens it at each size and weight asked for, and draws glyphs on
 * first use into texture atlas pages. glyph() looks in the cache, and on a miss rasterise()
 * measures and draws the glyph, with place() finding its spot. Without a texture store glyphs
 * carry measurements only. setTextures() and beginFrame() can empty the cache; generation_ then
 * goes up, as glyph references and atlas positions taken earlier no longer hold.
 */
#include "runtime/sdl/TtfFont.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <stdexcept>

#include "runtime/render/TextureStore.hpp"

namespace rt::sdl {

namespace {
constexpr int kGlyphPadding = 1;  // empty pixels between atlas entries, so filtering never bleeds
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 768;  // still fits one atlas page
constexpr std::uintmax_t kLargestFile = 64 * 1024 * 1024;

// Bit 0 is the weight, the size sits above it and the codepoint starts at bit 20. Sizes are
// clamped to 768 first, so the fields cannot overlap: 'A' (65) at 32 bold is 65 * 2^20 + 64 + 1.
uint64_t glyphKey(char32_t codepoint, int pixelSize, bool bold) {
    return (static_cast<uint64_t>(codepoint) << 20) | (static_cast<uint64_t>(pixelSize) << 1) | (bold ? 1u : 0u);
}
}  // namespace

TtfFont::TtfFont(const std::filesystem::path& file) : file_(file) {
    // A pipe or device in its place would block the start or never end.
    std::error_code ec;
    // A missing file passes this test and is reported by the failed open below.
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
        throw std::runtime_error(file.string() + ": the font is not a regular file");
    // If the size cannot be read, file_size returns the largest value, so that file is refused
    // too. The limit also keeps the size within the int that face() casts it to.
    if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) > kLargestFile)
        throw std::runtime_error(file.string() + ": the font file is larger than " + std::to_string(kLargestFile) + " bytes");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot open the font file");
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (TTF_Init() != 0) throw std::runtime_error(std::string("font library: ") + TTF_GetError());
    // Opening one size checks that the file is a font at all.
    if (!face(kMinPixelSize, false)) {
        // The destructor does not run when a constructor throws, so the library is released here.
        TTF_Quit();
        throw std::runtime_error(file.string() + ": not a font the game can read (" + TTF_GetError() + ")");
    }
}

TtfFont::~TtfFont() {
    // Fonts must close before the library shuts down, and while bytes_, which they read from,
    // still exists.
    for (auto& [key, font] : faces_) TTF_CloseFont(font);
    TTF_Quit();
}

void TtfFont::setTextures(TextureStore* textures) {
    if (textures == textures_) return;
    textures_ = textures;
    ++generation_;
    // Cached glyphs name textures of the former store, or have none if they were made without one,
    // so they must be made again.
    glyphs_.clear();
    pages_.clear();
    page_ = 0;
    shelf_ = glm::ivec2(0);
    shelfHeight_ = 0;
    // Made now, at the start, so the page text first spills into is not made (and uploaded) in
    // the middle of a match.
    if (textures_)
        while (pages_.size() < kReadyPages && addPage()) {}
}

bool TtfFont::addPage() {
    const TextureId page = textures_->create(kAtlasSize, kAtlasSize);
    if (page == 0) return false;
    // Zeroed explicitly so that the gaps between glyphs are transparent.
    const std::vector<uint8_t> clear(static_cast<size_t>(kAtlasSize * kAtlasSize * 4), 0);
    textures_->update(page, 0, 0, kAtlasSize, kAtlasSize, clear.data());
    pages_.push_back(page);
    return true;
}

void TtfFont::beginFrame() {
    // Starts over only when there are more than kMaxPages pages and the last is in use. Afterwards
    // page_ is 0, so the kept pages fill up again before the next restart. place() never restarts
    // the atlas itself, so glyphs handed out since this call keep their pictures.
    if (pages_.size() <= kMaxPages || page_ + 1 < pages_.size()) return;
    ++generation_;
    glyphs_.clear();
    const std::vector<uint8_t> clear(static_cast<size_t>(kAtlasSize * kAtlasSize * 4), 0);
    for (TextureId page : pages_) textures_->update(page, 0, 0, kAtlasSize, kAtlasSize, clear.data());
    page_ = 0;
    shelf_ = glm::ivec2(0);
    shelfHeight_ = 0;
}

_TTF_Font* TtfFont::face(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    // SDL reads straight from bytes_ without a copy, so bytes_ must not change while a face is
    // open. The 1 in the next call makes the font close this reader, also on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) return nullptr;
    // The font itself is bold; bold text is drawn heavier still.
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    faces_.emplace(key, font);
    return font;
}

float TtfFont::lineHeight(int pixelSize, bool bold) { return static_cast<float>(TTF_FontLineSkip(face(pixelSize, bold))); }

float TtfFont::ascent(int pixelSize, bool bold) { return static_cast<float>(TTF_FontAscent(face(pixelSize, bold))); }

float TtfFont::kerning(char32_t left, char32_t right, int pixelSize, bool bold) {
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face(pixelSize, bold), left, right));
}

const GlyphInfo& TtfFont::glyph(char32_t codepoint, int pixelSize, bool bold) {
    // Clamped before the key is made, so sizes 1000 and 768 share one entry instead of being drawn
    // twice.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    const uint64_t key = glyphKey(codepoint, pixelSize, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // A glyph that got no picture is cached as well, and not tried again until the cache is
    // emptied.
    return glyphs_.emplace(key, rasterise(face(pixelSize, bold), codepoint)).first->second;
}

GlyphInfo TtfFont::rasterise(_TTF_Font* font, char32_t codepoint) {
    GlyphInfo info;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return info;
    info.advance = static_cast<float>(advance);
    const float ascent = static_cast<float>(TTF_FontAscent(font));
    // Measured from the top of the line: with ascent 30 and maxY 22 the glyph starts 8 pixels
    // down.
    info.offset = {static_cast<float>(minX), ascent - static_cast<float>(maxY)};
    info.size = {static_cast<float>(maxX - minX), static_cast<float>(maxY - minY)};
    if (!textures_ || codepoint == U' ' || info.size.x <= 0.0f || info.size.y <= 0.0f) return info;

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return info;
    // RGBA32 means R, G, B, A in memory order on any machine, so byte 3 of a pixel is its alpha.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return info;
    // The picture spans the whole line; keep only its inked part.
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    // Starts as an inside-out box. If no pixel is inked, x1 stays below x0 and the test below
    // skips placing.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (pixels[y * surface->pitch + x * 4 + 3] > 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    glm::ivec2 at;
    // Both bounds are inclusive: columns 3 to 10 make a width of 8.
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // When no room can be found, the glyph keeps its measurements and has no texture.
    if (x1 >= x0 && place(w, h, at)) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* out = &rgba[static_cast<size_t>((y * w + x) * 4)];
                out[0] = out[1] = out[2] = 255;
                out[3] = pixels[(y0 + y) * surface->pitch + (x0 + x) * 4 + 3];
            }
        textures_->update(pages_[page_], at.x, at.y, w, h, rgba.data());
        // The surface starts at the pen, or left of it for a glyph that reaches back.
        info.offset = {static_cast<float>(std::min(0, minX) + x0), static_cast<float>(y0)};
        info.size = {static_cast<float>(w), static_cast<float>(h)};
        info.texture = pages_[page_];
        info.uvMin = glm::vec2(at) / static_cast<float>(kAtlasSize);
        info.uvMax = glm::vec2(at + glm::ivec2(w, h)) / static_cast<float>(kAtlasSize);
    }
    SDL_FreeSurface(surface);
    return info;
}

// Fills pages in rows, left to right. On an empty page an 8x12 glyph goes to (0, 0), the next one
// starts at x = 9, and if nothing taller joins the row, the following row starts at y = 13.
bool TtfFont::place(int width, int height, glm::ivec2& at) {
    // Refused up front, since a new page would not help.
    if (width + kGlyphPadding > kAtlasSize || height + kGlyphPadding > kAtlasSize) return false;
    // The next page: one made before (the atlas was started over) or a new one.
    auto newPage = [this] {
        if (!pages_.empty() && page_ + 1 < pages_.size()) {
            ++page_;
        } else {
            if (!addPage()) return false;
            page_ = pages_.size() - 1;
        }
        shelf_ = glm::ivec2(0);
        shelfHeight_ = 0;
        return true;
    };
    if (pages_.empty() && !newPage()) return false;
    if (shelf_.x + width + kGlyphPadding > kAtlasSize) {
        shelf_ = {0, shelf_.y + shelfHeight_};
        shelfHeight_ = 0;
    }
    // A glyph too tall for what is left moves to the next page; a failed newPage() leaves page and
    // shelf as they were, so a smaller glyph may still fit.
    if (shelf_.y + height + kGlyphPadding > kAtlasSize && !newPage()) return false;
    at = shelf_;
    shelf_.x += width + kGlyphPadding;
    shelfHeight_ = std::max(shelfHeight_, height + kGlyphPadding);
    return true;
}

}  // namespace rt::sdl
