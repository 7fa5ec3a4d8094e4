#pragma once
// The sticker table (data/art/stickers.json): the die-cut style and, for every picture made
// from the emoji font, its name and code point.
#include <filesystem>
#include <string>
#include <vector>

#include "StickerMaker.hpp"

struct EmojiPicture {
    std::string name;
    char32_t codePoint = 0;
    StickerShape shape;  // changes to its die-cut outline
};

struct StickerTable {
    StickerStyle style;
    std::vector<EmojiPicture> pictures;
};

// Throws with the file, the field and the problem when the table is malformed.
StickerTable LoadStickerTable(const std::filesystem::path& file);
