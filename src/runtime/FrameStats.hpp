#pragma once
// Frame timing figures of a drawn run: the whole frame (as the player sees it, waits included),
// the frame's own work (simulation and drawing until the GPU is done, without vsync or cap
// waits) and the draw calls. `summary` is the exit line; `overlayText` the live figures.
#include <cstdint>
#include <string>
#include <vector>

namespace rt {

class FrameStats {
public:
    void record(double frameMs, double workMs, int drawCalls);
    uint64_t frames() const { return frames_; }
    double meanFrameMs() const;
    double p99FrameMs() const;
    double meanWorkMs() const;
    double p99WorkMs() const;
    double meanDrawCalls() const;
    // "stats: frames=N mean_ms=X p99_ms=Y work_ms=W work_p99_ms=V draw_calls=Z"
    std::string summary() const;
    // The last second's figures, for an on-screen overlay.
    std::string overlayText() const;

private:
    std::vector<float> frameMs_;
    std::vector<float> workMs_;
    uint64_t frames_ = 0;
    double frameSum_ = 0.0, workSum_ = 0.0, drawSum_ = 0.0;
    // The running second shown by the overlay.
    double windowFrameSum_ = 0.0, windowWorkSum_ = 0.0, windowDrawSum_ = 0.0;
    int windowFrames_ = 0;
    std::string overlay_ = "fps -";
};

}  // namespace rt
