/*
 * Draws two fixed words with FreeType and turns them into one sticker. For each line RenderLine
 * gathers the glyphs into a coverage mask, and PaintLine grows an outline from the distance to
 * that mask and lays the fill on top. DrawTitle closes the font once the lines are plain canvases,
 * stacks them centred on a square and leaves border and shadow to MakeSticker. FreeType's handles
 * have no destructors, so failing paths must release them as well as the normal one.
 */
#include "TitleArt.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "ColourText.hpp"
#include "DistanceField.hpp"
#include "StickerMaker.hpp"

namespace {

struct TitleLine {
    const char* text;
    const char* fill;
};
constexpr TitleLine kLines[] = {{"STICKER", "#FF5DA2"}, {"DROP", "#FFC83D"}};
constexpr const char* kOutline = "#2B2D42";
constexpr int kPixelSize = 160;        // letter height of the drawing, before the sticker's scaling
constexpr float kOutlineWidth = 16.0f;  // pixels at that size
constexpr int kLineGap = 6;
constexpr int kLetterGap = 4;
constexpr float kSideRoom = 1.3f;      // the square's side over the longest line's length          // extra room between letters, so outlines do not merge into a blob

glm::vec4 Colour(const char* text) {
    glm::vec4 colour;
    ParseColour(text, colour);
    return colour;
}

// One line's coverage (0 to 1) with room for its outline on every side.
struct LineMask {
    int width = 0;
    int height = 0;
    std::vector<float> coverage;
};

LineMask RenderLine(FT_Face face, const std::string& name, const char* text) {
    // 16 + 2 = 18 pixels, enough for the outline's soft edge, which ends at 16.5.
    const int pad = static_cast<int>(kOutlineWidth) + 2;
    // FreeType gives these in 1/64 pixel, so the shift yields whole pixels. The descender is
    // negative below the baseline, hence the sign change.
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-face->size->metrics.descender >> 6);
    int advance = 0;
    // This pass adds up the advances, since the mask must be sized before it is written. The
    // drawing pass has to step by the same amounts, or letters would drift out of the room
    // measured here.
    for (const char* c = text; *c; ++c) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(*c), FT_LOAD_DEFAULT) != 0)
            throw std::runtime_error(fmt::format("{}: no letter '{}'", name, *c));
        advance += static_cast<int>(face->glyph->advance.x >> 6) + kLetterGap;
    }
    LineMask line;
    line.width = advance + 2 * pad;
    line.height = ascent + descent + 2 * pad;
    line.coverage.assign(static_cast<size_t>(line.width) * line.height, 0.0f);
    int penX = pad;
    for (const char* c = text; *c; ++c) {
        // Each load reuses the face's single glyph slot, so a bitmap has to be copied out before
        // the next letter.
        FT_Load_Char(face, static_cast<FT_ULong>(*c), FT_LOAD_RENDER);
        const FT_GlyphSlot g = face->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; ++row) {
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                const int x = penX + g->bitmap_left + static_cast<int>(col);
                // The baseline lies at pad + ascent and bitmap_top counts upward from it. With pad
                // 18, ascent 150 and bitmap_top 110, the first row lands at y = 58.
                const int y = pad + ascent - g->bitmap_top + static_cast<int>(row);
                // A glyph may overhang the measured box; what falls outside is dropped.
                if (x < 0 || y < 0 || x >= line.width || y >= line.height) continue;
                // Rows are stepped by pitch, their length in bytes, which can exceed the width.
                const float v = static_cast<float>(g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col]) / 255.0f;
                float& cell = line.coverage[static_cast<size_t>(y) * line.width + x];
                // Where neighbouring letters overlap, the stronger coverage stays, so a later
                // glyph's empty corner does not erase an earlier one.
                cell = std::max(cell, v);
            }
        }
        penX += static_cast<int>(g->advance.x >> 6) + kLetterGap;
    }
    return line;
}

// The line's letters in `fill` over a dark outline grown around them.
Canvas PaintLine(const LineMask& line, glm::vec4 fill) {
    std::vector<bool> mask(line.coverage.size());
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = line.coverage[i] >= 0.5f;
    const std::vector<float> distance = DistanceToMask(mask, line.width, line.height);
    Canvas canvas(line.width, line.height);
    const glm::vec4 outline = Premultiplied(Colour(kOutline));
    const glm::vec4 fillColour = Premultiplied(fill);
    for (int y = 0; y < line.height; ++y) {
        for (int x = 0; x < line.width; ++x) {
            const size_t i = static_cast<size_t>(y) * line.width + x;
            // The outline is painted under the letters too, so the fill's soft edges blend into
            // ink and not into an empty canvas.
            canvas.blendOver(x, y, outline, std::clamp(kOutlineWidth - distance[i] + 0.5f, 0.0f, 1.0f));
            canvas.blendOver(x, y, fillColour, line.coverage[i]);
        }
    }
    return canvas;
}

}  // namespace

Canvas DrawTitle(const std::filesystem::path& fontFile, const StickerStyle& style) {
    const std::string name = fontFile.filename().string();
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("cannot start FreeType");
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontFile.string().c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        throw std::runtime_error(fmt::format("{}: cannot open the font", fontFile.string()));
    }
    std::vector<Canvas> lines;
    try {
        // A width of 0 means the same as the height.
        FT_Set_Pixel_Sizes(face, 0, kPixelSize);
        for (const TitleLine& line : kLines) lines.push_back(PaintLine(RenderLine(face, name, line.text), Colour(line.fill)));
    } catch (...) {
        // The face goes before the library it belongs to.
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        throw;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    int width = 0;
    int height = 0;
    for (const Canvas& line : lines) {
        width = std::max(width, line.width());
        // The gap is counted after the last line as well, which puts the block 3 pixels above the
        // exact centre.
        height += line.height() + kLineGap;
    }
    // Square, so the sticker's scaling keeps the letters' proportions, with room at the sides so
    // the title stays clear of the main screen's balance in the top corner.
    const int side = static_cast<int>(static_cast<float>(std::max(width, height)) * kSideRoom);
    Canvas title(side, side);
    int y = (side - height) / 2;
    for (const Canvas& line : lines) {
        title.drawOver(line, (side - line.width()) / 2, y);
        y += line.height() + kLineGap;
    }
    // The square is scaled to fit style.size, so kPixelSize sets the drawing's detail, not the
    // letters' final size.
    return MakeSticker(title, style);
}
