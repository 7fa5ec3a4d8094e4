/*
 * Opens a colour bitmap font once and hands out its pictures as cropped canvases. The constructor
 * picks the bitmap size, and every later picture call uses that size. FreeType's library and face
 * live as long as the object, and each glyph's pixels are copied out of the face before returning.
 */
#include "EmojiFont.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Pixels fainter than this count as empty when the picture is cropped.
constexpr float kVisibleAlpha = 2.0f / 255.0f;

// Finds the smallest box around the visible pixels and copies it.
Canvas Cropped(const Canvas& full) {
    int left = full.width(), top = full.height(), right = -1, bottom = -1;
    for (int y = 0; y < full.height(); ++y) {
        for (int x = 0; x < full.width(); ++x) {
            if (full.at(x, y).a <= kVisibleAlpha) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Nothing was visible, so there is no box to cut and the picture comes back whole.
    if (right < 0) return full;
    // Both ends belong to the box: columns 3 to 10 are 8 pixels wide.
    Canvas crop(right - left + 1, bottom - top + 1);
    for (int y = 0; y < crop.height(); ++y) {
        for (int x = 0; x < crop.width(); ++x) crop.at(x, y) = full.at(left + x, top + y);
    }
    return crop;
}

}  // namespace

EmojiFont::EmojiFont(const std::filesystem::path& file) : _name(file.string()) {
    if (FT_Init_FreeType(&_library) != 0) throw std::runtime_error("cannot start FreeType");
    // The destructor does not run when a constructor throws, so each failure from here on releases
    // what was opened before it.
    if (FT_New_Face(_library, _name.c_str(), 0, &_face) != 0) {
        FT_Done_FreeType(_library);
        throw std::runtime_error(_name + ": cannot open the font");
    }
    if (!FT_HAS_COLOR(_face) || _face->num_fixed_sizes < 1) {
        FT_Done_Face(_face);
        FT_Done_FreeType(_library);
        throw std::runtime_error(_name + ": the font has no colour bitmaps");
    }
    // Starts at size 0 and moves only to a strictly taller one, so the first of equal heights
    // wins.
    int largest = 0;
    for (int i = 1; i < _face->num_fixed_sizes; ++i) {
        if (_face->available_sizes[i].height > _face->available_sizes[largest].height) largest = i;
    }
    FT_Select_Size(_face, largest);
}

EmojiFont::~EmojiFont() {
    // The face belongs to the library and has to go first.
    FT_Done_Face(_face);
    FT_Done_FreeType(_library);
}

Canvas EmojiFont::picture(char32_t codePoint) const {
    const FT_UInt glyph = FT_Get_Char_Index(_face, codePoint);
    // FreeType returns glyph 0 for a code point the font does not map.
    if (glyph == 0) throw std::runtime_error(fmt::format("{}: no picture for U+{:04X}", _name, static_cast<uint32_t>(codePoint)));
    if (FT_Load_Glyph(_face, glyph, FT_LOAD_COLOR) != 0 || FT_Render_Glyph(_face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        throw std::runtime_error(fmt::format("{}: cannot load the picture of U+{:04X}", _name, static_cast<uint32_t>(codePoint)));
    }
    // Refers to the face's glyph slot, which the next load overwrites.
    const FT_Bitmap& bitmap = _face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
        throw std::runtime_error(fmt::format("{}: U+{:04X} is not a colour picture", _name, static_cast<uint32_t>(codePoint)));
    }
    Canvas full(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (int y = 0; y < full.height(); ++y) {
        // Rows are `pitch` bytes apart, which may differ from width * 4.
        const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
        for (int x = 0; x < full.width(); ++x) {
            // The font stores premultiplied blue, green, red, alpha.
            const unsigned char* p = row + x * 4;
            full.at(x, y) = glm::vec4(p[2], p[1], p[0], p[3]) / 255.0f;
        }
    }
    return Cropped(full);
}
