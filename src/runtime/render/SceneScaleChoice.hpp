#pragma once
// Chooses the share of the window's width and height the 3D scene is drawn at, from the frames'
// measured work: the full window while frames keep to their budget; the slow-frame scale once the
// 95th percentile of the last second's work runs over the budget; the full window again once that
// percentile, grown back by what the switch was measured to save, has stayed under nine tenths of
// the budget for three seconds. The saving is the first slow second's percentile against the one
// that caused the switch, counted at most as the pixels the slow scale leaves out (the stretch
// to the window costs too, so a smaller scene saves less than its pixels). After each switch a
// whole second of new frames is measured before the next.
// Fed only by the figures it is given, so the same figures give the same choice.
#include <cstddef>
#include <vector>

namespace rt {

class SceneScaleChoice {
public:
    // The scale drawn at while frames run long: above 0, at most 1 (1 keeps the full window).
    void setSlowScale(float share);
    float slowScale() const { return slowScale_; }
    // One frame: its whole length (waits included, it measures out the second), its work and the
    // budget of a frame, in milliseconds.
    void record(double frameMs, double workMs, double budgetMs);
    // The share to draw the next frame's scene at: 1 or the slow scale.
    float scale() const { return slow_ ? slowScale_ : 1.0f; }

private:
    void restartWindow();
    double windowP95() const;

    struct Frame {
        float frameMs, workMs;
    };
    float slowScale_ = 1.0f;
    bool slow_ = false;
    std::vector<Frame> window_;  // the last second's frames, oldest first from `head_`
    size_t head_ = 0;
    double windowMs_ = 0.0;
    double calmMs_ = 0.0;  // how long the slow scene has been cheap enough to go back
    double fullP95_ = 0.0;    // the percentile that caused the switch to the slow scale
    double slowShare_ = 0.0;  // the slow scale's work as a share of the full window's; 0 until measured
    mutable std::vector<float> sorted_;
};

}  // namespace rt
