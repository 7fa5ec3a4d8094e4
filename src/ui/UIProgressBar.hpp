#pragma once
// A bar that animates to each new value in 0.3 s, through the fill amount of its fill image or
// through that image's width. A decrease without `reverse` wraps around: the bar fills to full,
// starts again from empty and fills to the new value; with `reverse` it simply shrinks.
#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"

namespace rt {
class Image;
class RectTransform;
}  // namespace rt

class UIProgressBar : public rt::Component {
public:
    static constexpr float kAnimationSeconds = 0.3f;
    // Above this fill amount the thumb would stick out past the bar's end: it is hidden.
    static constexpr float kThumbHiddenAbove = 0.96f;

    rt::Ref<rt::Image> FG;
    rt::Ref<rt::Image> BG;     // in width mode its width is the full width
    rt::Ref<rt::Image> Thumb;  // may be none
    bool Sliced = false;       // false: fill amount of FG; true: width of FG

    void SetValue(float newValue, bool reverse = false);
    // Jumps the fill to oldValue first, then animates to newValue.
    void SetValue(float oldValue, float newValue, bool reverse);
    // Shows newValue at once, without an animation (for a value that moves smoothly by itself).
    void SetValueNow(float newValue);
    float value() const { return value_; }

protected:
    void lateUpdate() override;

private:
    rt::Sequence wrapFill(float oldValue, float newValue);
    rt::Sequence wrapSlice(float oldWidth, float newWidth, float maxWidth);
    rt::RectTransform* fgRect() const;

    float value_ = 0.0f;
};
