#pragma once
#include "audio/HapticKind.hpp"

class ZVVibrate {
public:
    // One haptic pulse, when the player's vibration switch is on. The platform feels it as the
    // controller rumble set for the kind in data/audio.json (nothing without a controller).
    static void Haptic(HapticKind type);
};
