#pragma once
// The game's sound effect identifiers, and their names in designer data.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

enum class TYPE_SOUND : int32_t {
    NONE = -1,
    BUTTON = 0,
    OPEN_POPUP = 1,
    // The match's own effects.
    COUNTDOWN_3 = 2,
    COUNTDOWN_2 = 3,
    COUNTDOWN_1 = 4,
    TILES_DROP = 5,
    SHOVE = 6,
    KILL = 7,
    VICTORY = 8,
    DEFEAT = 9,
    // A shoved bot going over the edge.
    WHOOSH = 10,
};

inline constexpr std::array<std::pair<std::string_view, TYPE_SOUND>, 11> kTypeSoundNames{{
    {"BUTTON", TYPE_SOUND::BUTTON},
    {"OPEN_POPUP", TYPE_SOUND::OPEN_POPUP},
    {"COUNTDOWN_3", TYPE_SOUND::COUNTDOWN_3},
    {"COUNTDOWN_2", TYPE_SOUND::COUNTDOWN_2},
    {"COUNTDOWN_1", TYPE_SOUND::COUNTDOWN_1},
    {"TILES_DROP", TYPE_SOUND::TILES_DROP},
    {"SHOVE", TYPE_SOUND::SHOVE},
    {"KILL", TYPE_SOUND::KILL},
    {"VICTORY", TYPE_SOUND::VICTORY},
    {"DEFEAT", TYPE_SOUND::DEFEAT},
    {"WHOOSH", TYPE_SOUND::WHOOSH},
}};

// The tick for the countdown number `secondsLeft` (3, 2, 1; each higher than the one before);
// NONE for any other number.
constexpr TYPE_SOUND CountdownTick(int secondsLeft) {
    switch (secondsLeft) {
        case 3: return TYPE_SOUND::COUNTDOWN_3;
        case 2: return TYPE_SOUND::COUNTDOWN_2;
        case 1: return TYPE_SOUND::COUNTDOWN_1;
        default: return TYPE_SOUND::NONE;
    }
}
