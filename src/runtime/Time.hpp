#pragma once
#include <cstdint>

namespace rt {

// The clocks of the frame loop. Game (scaled) time stops while timeScale is 0; real time goes on.
struct Time {
    double time = 0.0;             // game seconds since start-up
    double realtime = 0.0;         // real seconds since start-up
    float deltaTime = 0.0f;        // game seconds of this frame
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame, clamped to maximumDeltaTime
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;  // physics step
    float maximumDeltaTime = 0.1f; // longest frame the clocks accept (a stalled frame does not jump the game)
    uint64_t frameCount = 0;

    void advance(float realFrameSeconds) {
        unscaledDeltaTime = realFrameSeconds < maximumDeltaTime ? realFrameSeconds : maximumDeltaTime;
        if (unscaledDeltaTime < 0.0f) unscaledDeltaTime = 0.0f;
        deltaTime = unscaledDeltaTime * timeScale;
        time += deltaTime;
        realtime += unscaledDeltaTime;
        ++frameCount;
    }
};

}  // namespace rt
