#pragma once
// Keeps the finished mix under a ceiling: a look-ahead peak limiter on interleaved float
// frames. The output is the input delayed by `lookAheadFrames`; the gain starts falling that
// many frames before a peak arrives, so it never passes the ceiling and never jumps. After a
// peak the gain recovers over `releaseSeconds`. While nothing comes near the ceiling the gain is
// exactly 1 and the mix passes through unchanged.
#include <cstddef>
#include <vector>

namespace rt {

class PeakLimiter {
public:
    PeakLimiter(int sampleRate, int channels, double ceilingDb, double lookAheadSeconds, double releaseSeconds);

    // Limits `frames` frames in place.
    void process(float* samples, std::size_t frames);

    std::size_t lookAheadFrames() const { return lookAhead_; }
    float ceiling() const { return ceiling_; }

private:
    int channels_;
    float ceiling_;
    std::size_t lookAhead_;
    double release_;              // per-frame factor the gain's distance from 1 shrinks by
    std::vector<float> delay_;    // the last lookAhead_ input frames, oldest at head_
    std::vector<double> wanted_;  // the gain each of the last lookAhead_ + 1 frames needs
    std::vector<double> lowest_;  // per frame, the lowest wanted gain of its look-ahead window
    std::size_t head_ = 0;        // ring position in delay_ and lowest_
    std::size_t wantedHead_ = 0;  // ring position in wanted_
    double held_ = 1.0;           // the wanted gain after the release
    double sum_ = 0.0;            // sum of lowest_, whose mean is the gain applied
    std::size_t belowOne_ = 0;    // entries of lowest_ under 1 (none: the gain is exactly 1)
};

}  // namespace rt
