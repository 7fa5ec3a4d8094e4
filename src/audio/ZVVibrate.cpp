/*
 * Sends a pulse only when a game manager exists and its saved haptic switch is on.
 */
#include "audio/ZVVibrate.hpp"

#include "core/GameManager.hpp"
#include "runtime/Runtime.hpp"

void ZVVibrate::Haptic(HapticKind type) {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->Data.Setting.Haptic == 0) return;
    rt::Runtime::current().haptics().pulse(static_cast<rt::HapticStyle>(type));
}
