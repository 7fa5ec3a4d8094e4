#pragma once
// The saved record: everything that survives from one run of the game to the next.
// A default-constructed record is complete and holds the values of a first start.
#include "core/SettingData.hpp"
#include "core/UserData.hpp"

struct GameData {
    UserData User;
    SettingData Setting;
};
