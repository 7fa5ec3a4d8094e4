#include "util/Utils.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "runtime/ui/Image.hpp"
#include "runtime/ui/Label.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "util/NumberFormat.hpp"

void Utils::ChangeText(rt::Label& label, int32_t start, int32_t end, float duration) {
    rt::TweenManager& tweens = rt::Runtime::current().tweens();
    tweens.setDefaultTimeMode(rt::TimeMode::Real);
    rt::TweenSpec tween;
    tween.target = &label;
    tween.guard = label.lifeToken();
    // The tween runs over the progress, not the count: a float holds only 24 bits, so counting
    // in floats would miss end values such as 16777217 and overflow at 2147483647. The count is
    // computed in double precision and the end value is written exactly.
    tween.from = 0.0f;
    tween.to = 1.0f;
    tween.duration = duration;
    tween.setter = [&label, start, end](float progress) {
        const double low = std::min(start, end), high = std::max(start, end);
        const double count = std::clamp(start + (static_cast<double>(end) - start) * progress, low, high);
        const int32_t shown = progress >= 1.0f ? end : static_cast<int32_t>(count);  // truncates toward zero
        std::string& text = label.textBuffer();
        text.clear();
        fmt::format_to(std::back_inserter(text), "{}", shown);
    };
    tweens.start(std::move(tween));
}

void Utils::ChangeImageFill(rt::Image& image, float start, float end, float duration) {
    rt::TweenSpec tween;
    tween.target = &image;
    tween.guard = image.lifeToken();
    tween.from = start;
    tween.to = end;
    tween.duration = duration;
    tween.setter = [&image](float value) { image.fillAmount = value; };
    rt::Runtime::current().tweens().start(std::move(tween));
}

void Utils::ChangeImageWidth(rt::RectTransform& rect, float end, float duration) {
    rt::TweenSpec tween;
    tween.target = &rect;
    tween.guard = rect.lifeToken();
    tween.from = rect.size.x;
    tween.to = end;
    tween.duration = duration;
    tween.setter = [&rect](float width) { rect.size.x = width; };
    rt::Runtime::current().tweens().start(std::move(tween));
}

std::string Utils::ToFormatString(int64_t value) {
    std::string out;
    NumberFormat::User().Format(value, out);
    return out;
}

void Utils::ToFormatString(int64_t value, std::string& out) { NumberFormat::User().Format(value, out); }
