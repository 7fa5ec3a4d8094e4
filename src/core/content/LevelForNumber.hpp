#pragma once
// Level selection: level n plays the record at index (n - 1) mod count, so the levels repeat
// in a cycle once the last one has been played. Numbers below 1 play the first record.
// Throws std::invalid_argument when `levels` is empty.
#include <vector>

#include "core/content/LevelConfig.hpp"

const LevelConfig& LevelForNumber(const std::vector<LevelConfig>& levels, int levelNumber);
