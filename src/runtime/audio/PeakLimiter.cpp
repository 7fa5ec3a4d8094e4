#include "runtime/audio/PeakLimiter.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

PeakLimiter::PeakLimiter(int sampleRate, int channels, double ceilingDb, double lookAheadSeconds,
                         double releaseSeconds)
    : channels_(std::max(1, channels)),
      ceiling_(static_cast<float>(std::pow(10.0, ceilingDb / 20.0))),
      lookAhead_(std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(lookAheadSeconds * sampleRate)))),
      release_(std::exp(-1.0 / (std::max(1e-3, releaseSeconds) * sampleRate))),
      delay_(lookAhead_ * static_cast<std::size_t>(channels_), 0.0f),
      wanted_(lookAhead_ + 1, 1.0),
      lowest_(lookAhead_, 1.0),
      sum_(static_cast<double>(lookAhead_)) {}

// The gain applied to a frame leaving the delay is the mean of the window minima of the
// lookAhead_ frames that entered after it. Each of those windows reaches back over that frame,
// so every term, and the mean, is at most the gain that frame needs.
void PeakLimiter::process(float* samples, std::size_t frames) {
    const std::size_t channels = static_cast<std::size_t>(channels_);
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * channels;
        float peak = 0.0f;
        for (std::size_t c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        const double needed = peak > ceiling_ ? static_cast<double>(ceiling_) / peak : 1.0;
        held_ = std::min(needed, 1.0 - (1.0 - held_) * release_);
        if (held_ > 1.0 - 1e-9) held_ = 1.0;
        wanted_[wantedHead_] = held_;
        wantedHead_ = (wantedHead_ + 1) % wanted_.size();
        const double lowest = *std::min_element(wanted_.begin(), wanted_.end());

        belowOne_ -= lowest_[head_] < 1.0;
        belowOne_ += lowest < 1.0;
        sum_ += lowest - lowest_[head_];
        lowest_[head_] = lowest;
        if (belowOne_ == 0) sum_ = static_cast<double>(lookAhead_);
        const double gain = belowOne_ == 0 ? 1.0 : std::min(sum_ / static_cast<double>(lookAhead_), 1.0);

        float* delayed = delay_.data() + head_ * channels;
        for (std::size_t c = 0; c < channels; ++c) {
            const float out = gain == 1.0 ? delayed[c] : static_cast<float>(delayed[c] * gain);
            delayed[c] = frame[c];
            frame[c] = out;
        }
        head_ = (head_ + 1) % lookAhead_;
    }
}

}  // namespace rt
