#pragma once
// The game's scenes, numbered by their build order.
#include <cstdint>

enum class SCENE_INDEX : int32_t {
    NONE = -1,
    Splash = 0,    // the start scene: the persistent objects and the loading screen
    Gameplay = 1,  // the arena, the match and all screens
};
