/*
 * Gathers frame figures twice: sums and full lists for the whole run, and a short window for the
 * live text. The means come from the sums and the percentiles from the lists, which grow by one
 * float each per frame. The overlay text is rebuilt only when a window fills, so it holds still in
 * between.
 */
#include "runtime/FrameStats.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace rt {

namespace {
constexpr double kOverlayWindowMs = 1000.0;

// Takes a copy because nth_element reorders the values.
double percentile99(std::vector<float> values) {
    if (values.empty()) return 0.0;
    // For 250 values the index is 247, the 248th smallest; for 50 values it is 49, simply the
    // largest.
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}
}  // namespace

void FrameStats::record(double frameMs, double workMs, int drawCalls) {
    ++frames_;
    frameMs_.push_back(static_cast<float>(frameMs));
    workMs_.push_back(static_cast<float>(workMs));
    frameSum_ += frameMs;
    workSum_ += workMs;
    drawSum_ += drawCalls;
    windowFrameSum_ += frameMs;
    windowWorkSum_ += workMs;
    windowDrawSum_ += drawCalls;
    ++windowFrames_;
    // The window closes on summed frame time, not on a frame count: 50 frames of 20 ms reach 1000
    // ms and show 50 fps. Dividing by the real sum keeps the rate right when the last frame runs
    // past the limit.
    if (windowFrameSum_ >= kOverlayWindowMs) {
        const double n = windowFrames_;
        overlay_ = fmt::format("fps {:.0f}  frame {:.1f} ms  work {:.1f} ms  draws {:.0f}", 1000.0 * n / windowFrameSum_,
                               windowFrameSum_ / n, windowWorkSum_ / n, windowDrawSum_ / n);
        windowFrameSum_ = windowWorkSum_ = windowDrawSum_ = 0.0;
        windowFrames_ = 0;
    }
}

double FrameStats::meanFrameMs() const { return frames_ ? frameSum_ / static_cast<double>(frames_) : 0.0; }
double FrameStats::p99FrameMs() const { return percentile99(frameMs_); }
double FrameStats::meanWorkMs() const { return frames_ ? workSum_ / static_cast<double>(frames_) : 0.0; }
double FrameStats::p99WorkMs() const { return percentile99(workMs_); }
double FrameStats::meanDrawCalls() const { return frames_ ? drawSum_ / static_cast<double>(frames_) : 0.0; }

std::string FrameStats::summary() const {
    return fmt::format("stats: frames={} mean_ms={:.2f} p99_ms={:.2f} work_ms={:.2f} work_p99_ms={:.2f} draw_calls={:.1f}",
                       frames_, meanFrameMs(), p99FrameMs(), meanWorkMs(), p99WorkMs(), meanDrawCalls());
}

std::string FrameStats::overlayText() const { return overlay_; }

}  // namespace rt
