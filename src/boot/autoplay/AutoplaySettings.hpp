#pragma once
// How the autoplay pilot plays (data/autoplay.json).
#include <filesystem>

struct AutoplaySettings {
    float reactionMin = 0.3f;
    float reactionMax = 0.9f;
    float misreadChancePerWrongTile = 0.0f;
    float maxMisreadChance = 0.0f;
    float recheckMin = 1.0f;
    float recheckMax = 3.0f;
    float arriveRadius = 0.35f;
    float approachOffset = 0.9f;

    // Throws ContentError naming the file, the field and the problem.
    static AutoplaySettings Load(const std::filesystem::path& contentDir);
};
