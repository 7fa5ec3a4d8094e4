#include "runtime/render/SceneScaleChoice.hpp"

#include <algorithm>

namespace rt {

namespace {
constexpr double kWindowMs = 1000.0;
constexpr double kPercentile = 0.95;
constexpr double kBackShareOfBudget = 0.9;
constexpr double kCalmMsToGoBack = 3000.0;
// A frame rate past this many frames a second is measured over fewer frames than a second holds.
constexpr size_t kMaxWindowFrames = 1024;
}  // namespace

void SceneScaleChoice::setSlowScale(float share) {
    slowScale_ = std::clamp(share, 0.01f, 1.0f);
    if (slowScale_ >= 1.0f) slow_ = false;
}

void SceneScaleChoice::restartWindow() {
    window_.clear();
    head_ = 0;
    windowMs_ = 0.0;
    calmMs_ = 0.0;
}

double SceneScaleChoice::windowP95() const {
    sorted_.clear();
    for (size_t i = head_; i < window_.size(); ++i) sorted_.push_back(window_[i].workMs);
    const size_t at = std::min(sorted_.size() - 1, static_cast<size_t>(kPercentile * static_cast<double>(sorted_.size())));
    std::nth_element(sorted_.begin(), sorted_.begin() + static_cast<std::ptrdiff_t>(at), sorted_.end());
    return sorted_[at];
}

void SceneScaleChoice::record(double frameMs, double workMs, double budgetMs) {
    if (slowScale_ >= 1.0f) return;
    if (window_.size() - head_ >= kMaxWindowFrames) windowMs_ -= window_[head_++].frameMs;
    window_.push_back({static_cast<float>(frameMs), static_cast<float>(workMs)});
    windowMs_ += frameMs;
    // Drops the frames that fall out of the last second, keeping the vector's room.
    while (window_.size() - head_ > 1 && windowMs_ - window_[head_].frameMs >= kWindowMs) windowMs_ -= window_[head_++].frameMs;
    if (head_ > window_.size() / 2) {
        window_.erase(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    if (windowMs_ < kWindowMs) return;
    const double p95 = windowP95();
    if (!slow_) {
        if (p95 > budgetMs) {
            slow_ = true;
            fullP95_ = p95;
            slowShare_ = 0.0;
            restartWindow();
        }
        return;
    }
    // The work that grows with the pixels is at most all of it.
    const double pixelShare = static_cast<double>(slowScale_) * slowScale_;
    if (slowShare_ == 0.0) slowShare_ = std::clamp(p95 / fullP95_, pixelShare, 1.0);
    const double fullScreenEstimate = p95 / slowShare_;
    calmMs_ = fullScreenEstimate < kBackShareOfBudget * budgetMs ? calmMs_ + frameMs : 0.0;
    if (calmMs_ >= kCalmMsToGoBack) {
        slow_ = false;
        restartWindow();
    }
}

}  // namespace rt
