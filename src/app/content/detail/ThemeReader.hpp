#pragma once
// Reads themes.json: {"themes": [{"Name", "Background", "FogColor", "Stickers": [...]}, ...]}.
// Every theme's Background must name one of `backdrops`.
#include <vector>

#include "app/content/ThemeConfig.hpp"
#include "app/content/detail/BackdropReader.hpp"
#include "app/content/detail/JsonNode.hpp"

namespace content_detail {

std::vector<ThemeConfig> ReadThemes(const JsonNode& root, const BackdropMap& backdrops);

}  // namespace content_detail
