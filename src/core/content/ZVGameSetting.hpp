#pragma once
// Build identity. GameVersion is reported to analytics; StoreAddress is the game's store page,
// opened by the rating popup.
#include <cstdint>
#include <string>

struct ZVGameSetting {
    std::string GameName = "Prototype";
    std::string GameVersion = "1.0";
    int32_t BuildVersion = 0;
    int32_t BundleVersion = 0;
    std::string PackageName = "game.prototype";
    std::string BuildPath = "build/";
    // An http(s) address; empty: the build has no store page and rating opens nothing.
    std::string StoreAddress;
};
