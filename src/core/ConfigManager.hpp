#pragma once
// Holder of the designer records: tuning, levels and everything the match builds from.
// Filled from the data folder before the first scene starts; never changed while the game runs.
#include <vector>

#include "core/Singleton.hpp"
#include "core/content/Content.hpp"
#include "core/content/SoundConfig.hpp"

class ConfigManager : public Singleton<ConfigManager> {
public:
    Content content;
    GameConfig& Game = content.game;
    std::vector<LevelConfig>& Levels = content.levels;
    SoundConfig Audio;
};
