#include "core/Database.hpp"

#include <iostream>

#include "core/GameDataStorage.hpp"
#include "core/GameManager.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/Runtime.hpp"

void Database::SaveData() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;  // quitting: the quit path has saved already
    StoreGameData(rt::Runtime::current().preferences(), gm->Data);
}

std::optional<GameData> Database::LoadData() {
    return LoadStoredGameData(rt::Runtime::current().preferences(), std::cerr);
}
