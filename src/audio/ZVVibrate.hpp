#pragma once
#include "audio/HapticKind.hpp"

class ZVVibrate {
public:
    // One haptic pulse, when the player's vibration switch is on.
    static void Haptic(HapticKind type);
};
