#pragma once
// Reads themes.json: {"themes": [{"Name", "Background", "FogColor", "Stickers": [...]}, ...]}.
// Every theme's Background must name one of `backdrops`.
#include <vector>

#include "core/content/ThemeConfig.hpp"
#include "core/content/detail/BackdropReader.hpp"
#include "core/content/detail/JsonNode.hpp"

namespace content_detail {

std::vector<ThemeConfig> ReadThemes(const JsonNode& root, const BackdropMap& backdrops);

}  // namespace content_detail
