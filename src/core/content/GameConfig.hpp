#pragma once
// Global tuning values, read from game.json. They never change while the game runs.
#include <cstdint>

struct GameConfig {
    // Base of the come-back notification delay, in minutes (delay in seconds = this x 60 + 1800).
    int32_t MaxOfflineRemindMinute = 720;
    // The remaining values have no built-in default: game.json must give them. The values
    // below are neutral placeholders for a record that was not loaded.
    // Player's run speed at full joystick deflection, units per second.
    float PlayerSpeed = 0.0f;
    // Bots' run speed, units per second.
    float BotSpeed = 0.0f;
    // Whether a kill makes the player grow and run faster.
    bool SizeMultiplier = false;
    // Factor applied to the player's size factor per kill.
    float SizeMultiplierRate = 1.0f;
    // Upper bound of the player's size factor.
    float MaxSize = 1.0f;
};
