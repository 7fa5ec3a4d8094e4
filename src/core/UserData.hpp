#pragma once
// Progress and inventory part of the saved record. Members keep the order of the stored form.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/SKIN.hpp"

struct UserData {
    int32_t Money = 0;
    // The level played next; starts at 1 and only grows.
    int32_t Level = 1;
    std::string Name = "Player";
    SKIN CurrentSkin = SKIN::DEFAULT;
    // Ownership per skin, indexed by the SKIN value: 1 = owned, 0 = not owned.
    // Empty in a new record; completed to one entry per skin when the record is loaded.
    std::vector<int32_t> SkinStatus;
    int32_t SessionPlayed = 0;
    // Seconds counted toward the timed gift.
    float PlayTime = 0.0f;
    // The moment of the last save on logout.
    std::chrono::system_clock::time_point LastTimeLogOut = std::chrono::system_clock::now();
};
