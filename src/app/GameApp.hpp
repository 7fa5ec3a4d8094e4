#pragma once
// Boots the game from its launch options and runs the frame loop until it is told to stop.
#include "app/LaunchOptions.hpp"

class GameApp {
public:
    explicit GameApp(LaunchOptions options) : options_(std::move(options)) {}
    // Returns the process exit status: 0 after a normal quit, 2 for unusable designer data,
    // 1 when the saved data cannot be opened at all.
    int Run();

private:
    LaunchOptions options_;
};
