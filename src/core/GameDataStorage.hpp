#pragma once
// Loading and storing the saved record under the preference key "GameData".
#include <optional>
#include <ostream>

#include "core/GameData.hpp"
#include "runtime/Preferences.hpp"

// The stored record, or nothing when there is none (key absent or the JSON null literal).
// Stored text that is unusable is kept under "GameData.corrupt" (an earlier copy there moves to
// "GameData.corrupt.<UTC stamp>"), written to disk at once and reported on `err`; the result
// is then nothing, so the game starts from a fresh record. Stored text with members that do
// not fit loads with those members repaired (see FromStoredText): the original text is kept
// under "GameData.corrupt" the same way, the repaired record replaces it under "GameData" in
// the same write, and each repair is reported on `err`, one line each.
std::optional<GameData> LoadStoredGameData(rt::Preferences& prefs, std::ostream& err);

// Stores the whole record and writes it through to disk; false when the write failed (the
// preferences have reported it and keep the change for the next save).
bool StoreGameData(rt::Preferences& prefs, const GameData& data);

// Gives SkinStatus one entry per skin: appends 1 for DEFAULT and 0 for every other missing
// index. A longer list is left as it is.
void CompleteSkinStatus(UserData& user);
