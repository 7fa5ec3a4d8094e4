#pragma once
// Build identity. Only GameVersion is read while the game runs (it is reported to analytics).
#include <cstdint>
#include <string>

struct ZVGameSetting {
    std::string GameName = "Prototype";
    std::string GameVersion = "1.0";
    int32_t BuildVersion = 0;
    int32_t BundleVersion = 0;
    std::string PackageName = "game.prototype";
    std::string BuildPath = "build/";
};
