#pragma once
// The game's title as a die-cut sticker: its name in two lines of the interface font, each
// line in its own colour inside a dark outline, on the stickers' white border and shadow. The
// backdrop's board shows it on the main screen.
#include <filesystem>

#include "Canvas.hpp"

struct StickerStyle;

// Throws with the file's name when the font cannot be opened or lacks a letter of the title.
Canvas DrawTitle(const std::filesystem::path& fontFile, const StickerStyle& style);
