/*
 * Animates a bar through the fill amount of its front image or, when Sliced, through that image's
 * width as a share of the background's. The setters store the new value in value_ at once, so
 * value() runs ahead of what is drawn and the next change is compared with the target, not with
 * the picture. A plain decrease runs as a sequence of two tweens with a wait between them. In fill
 * mode lateUpdate places the thumb by the fill reached so far.
 */
#include "ui/UIProgressBar.hpp"

#include "runtime/GameObject.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "util/Utils.hpp"

// Looked up on each use, so a sequence that has been waiting gets null if the image has gone
// meanwhile.
rt::RectTransform* UIProgressBar::fgRect() const {
    rt::Image* fg = FG.get();
    return fg ? fg->getComponent<rt::RectTransform>() : nullptr;
}

void UIProgressBar::SetValue(float newValue, bool reverse) {
    rt::Image* fg = FG.get();
    if (!fg) return;
    if (!Sliced) {
        if (!reverse && newValue < value_) {
            // A wrap still waiting would otherwise empty the bar in the middle of the new one.
            stopAllSequences();
            startSequence(wrapFill(value_, newValue));
        } else {
            Utils::ChangeImageFill(*fg, value_, newValue, kAnimationSeconds);
        }
        value_ = newValue;
        return;
    }
    rt::RectTransform* rect = fgRect();
    rt::Image* bg = BG.get();
    auto* bgRect = bg ? bg->getComponent<rt::RectTransform>() : nullptr;
    if (!rect || !bgRect) return;
    const float maxWidth = bgRect->size.x;
    // Both sides carry the same factor, so for a positive width this is the fill mode's test; a
    // background of zero width never wraps.
    if (!reverse && maxWidth * newValue < maxWidth * value_) {
        stopAllSequences();
        startSequence(wrapSlice(maxWidth * value_, maxWidth * newValue, maxWidth));
    } else {
        Utils::ChangeImageWidth(*rect, maxWidth * newValue, kAnimationSeconds);
    }
    value_ = newValue;
}

// The jump is a zero-length fill tween in both modes: a width bar's drawn width is left as it is.
void UIProgressBar::SetValue(float oldValue, float newValue, bool reverse) {
    if (rt::Image* fg = FG.get()) Utils::ChangeImageFill(*fg, value_, oldValue, 0.0f);
    // Stored before the call below, which compares with value_: from 0.9 to 0.2 wraps, while from
    // 0.2 to 0.9 simply grows.
    value_ = oldValue;
    SetValue(newValue, reverse);
}

void UIProgressBar::SetValueNow(float newValue) {
    // A waiting wrap would write its own value over this one.
    stopAllSequences();
    value_ = newValue;
    if (rt::Image* fg = FG.get(); fg && !Sliced) fg->fillAmount = newValue;
    rt::RectTransform* rect = fgRect();
    rt::Image* bg = BG.get();
    auto* bgRect = bg ? bg->getComponent<rt::RectTransform>() : nullptr;
    if (Sliced && rect && bgRect) rect->size.x = bgRect->size.x * newValue;
}

// The time is split by distance so that both parts run at one speed. From 0.8 to 0.4 the bar
// covers 0.2 and then 0.4, taking 0.1 s and 0.2 s of the 0.3 s.
rt::Sequence UIProgressBar::wrapFill(float oldValue, float newValue) {
    const float rest = 1.0f - oldValue;
    // Also keeps the divisions below from dividing by zero, as with 1 to 0.
    if (rest + newValue <= 0.0f) {
        // From full to empty: nothing to animate, the bar simply shows empty.
        if (rt::Image* fg = FG.get()) fg->fillAmount = 0.0f;
        co_return;
    }
    const float first = rest / (rest + newValue) * kAnimationSeconds;
    const float second = newValue / (rest + newValue) * kAnimationSeconds;
    if (first > 0.0f) {
        if (rt::Image* fg = FG.get()) Utils::ChangeImageFill(*fg, oldValue, 1.0f, first);
        co_await rt::seconds(first);
        if (rt::Image* fg = FG.get()) fg->fillAmount = 0.0f;
    }
    // For a new value of 0 there is no second part; the bar was emptied after the first.
    if (second > 0.0f)
        if (rt::Image* fg = FG.get()) Utils::ChangeImageFill(*fg, 0.0f, newValue, second);
}

// The same split in widths: with a full width of 200, going from 160 to 80 covers 40 and then 80,
// in 0.1 s and 0.2 s.
rt::Sequence UIProgressBar::wrapSlice(float oldWidth, float newWidth, float maxWidth) {
    const float rest = maxWidth - oldWidth;
    if (rest + newWidth <= 0.0f) {
        if (rt::RectTransform* rect = fgRect()) rect->size.x = 0.0f;
        co_return;
    }
    const float first = rest / (rest + newWidth) * kAnimationSeconds;
    const float second = newWidth / (rest + newWidth) * kAnimationSeconds;
    if (first > 0.0f) {
        if (rt::RectTransform* rect = fgRect()) Utils::ChangeImageWidth(*rect, maxWidth, first);
        co_await rt::seconds(first);
        // The width tween is given no start width, so the bar has to be emptied here before the
        // second part.
        if (rt::RectTransform* rect = fgRect()) rect->size.x = 0.0f;
    }
    if (second > 0.0f)
        if (rt::RectTransform* rect = fgRect()) Utils::ChangeImageWidth(*rect, newWidth, second);
}

void UIProgressBar::lateUpdate() {
    rt::Image* thumb = Thumb.get();
    rt::Image* fg = FG.get();
    if (Sliced || !thumb || !fg) return;
    if (fg->fillAmount > kThumbHiddenAbove) {
        thumb->setEnabled(false);
        return;
    }
    thumb->setEnabled(true);
    const rt::RectTransform* rect = fgRect();
    const float width = rect ? rect->size.x : 0.0f;
    rt::Transform& thumbAt = thumb->transform();
    // Measured from the middle of the bar: with a width of 200, a fill of 0.75 puts the thumb at
    // 150 - 100 = 50. Its y and z are kept.
    thumbAt.setLocalPosition({fg->fillAmount * width - 0.5f * width, thumbAt.localPosition().y, thumbAt.localPosition().z});
}
