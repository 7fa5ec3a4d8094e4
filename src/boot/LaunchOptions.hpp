#pragma once
// What the command line asked for.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct LaunchOptions {
    bool headless = false;
    std::optional<uint64_t> frames;   // stop after this many frames
    std::optional<double> seconds;    // stop after this much game time
    std::optional<uint64_t> seed;     // none: a fresh seed per run
    float fixedDt = 1.0f / 60.0f;     // frame time of headless runs
    bool fixedDtGiven = false;        // asked for: window runs use it too instead of the measured time
    std::filesystem::path dataDir;    // saved data (preferences)
    std::filesystem::path contentDir; // designer data
    bool offline = false;
    bool deliverNotifications = false; // show the due notifications of the data folder and exit
    std::string analyticsUrl;         // the analytics collector; empty: STICKER_DROP_ANALYTICS_URL, else none
    bool debugLog = false;
    bool debugKeys = false;           // development shortcuts of the arena ("w" raises, "s" drops)
    // Autoplay: a policy steers the player.
    bool autoplay = false;
    std::optional<int> level;         // play this level again and again instead of the saved progress
    std::optional<int> matches;       // stop after this many matches
    double maxMatchSeconds = 300.0;   // a match running longer ends as a timeout
    std::filesystem::path traceFile;  // empty: no trace
    std::filesystem::path script;     // empty: none; else the commands of this file drive the game
    // Window runs.
    int windowWidth = 540;
    int windowHeight = 960;
    bool play = false;                // start the match on the built level at once
    bool stats = false;               // print the frame figures at exit
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();  // process start
    std::filesystem::path screenshot; // empty: none; else the last frame is written there as PNG
};
