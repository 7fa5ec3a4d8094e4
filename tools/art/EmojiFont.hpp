#pragma once
// The colour pictures of an emoji font with embedded colour bitmaps, read through FreeType.
#include <filesystem>
#include <string>

#include "Canvas.hpp"

struct FT_LibraryRec_;
struct FT_FaceRec_;

class EmojiFont {
public:
    // Throws with the file's name when it cannot be opened or holds no colour bitmaps.
    explicit EmojiFont(const std::filesystem::path& file);
    ~EmojiFont();
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    // The picture of one code point at the font's largest bitmap size, cropped to its
    // visible pixels. Throws when the font has no picture for it.
    Canvas picture(char32_t codePoint) const;

private:
    std::string _name;
    FT_LibraryRec_* _library = nullptr;
    FT_FaceRec_* _face = nullptr;
};
