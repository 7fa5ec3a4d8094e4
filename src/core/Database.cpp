#include "core/Database.hpp"

#include <iostream>

#include "core/EventGlobalManager.hpp"
#include "core/GameDataStorage.hpp"
#include "core/GameManager.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/Runtime.hpp"

void Database::SaveData() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;  // quitting: the quit path has saved already
    // A failed save keeps the record staged: the next save point writes it, and whoever tells
    // the player hears of it meanwhile.
    rt::Preferences& prefs = rt::Runtime::current().preferences();
    // The offers' availability goes to disk in the same write as the record.
    gm->Rewards.Store(prefs);
    if (!StoreGameData(prefs, gm->Data))
        if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnSaveFailed.Dispatch();
}

std::optional<GameData> Database::LoadData() {
    return LoadStoredGameData(rt::Runtime::current().preferences(), std::cerr);
}
