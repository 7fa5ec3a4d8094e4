#pragma once
// Saves and loads the game manager's record under the preference key "GameData".
#include <optional>

#include "core/GameData.hpp"

class Database {
public:
    // Writes the game manager's current record and returns once it has reached the disk. When
    // the write fails, EventGlobalManager's OnSaveFailed is dispatched and the record goes out
    // with the next save.
    static void SaveData();
    // The stored record, or none when there is none (or it could not be used: see GameDataStorage).
    static std::optional<GameData> LoadData();
};
