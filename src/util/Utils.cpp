#include "util/Utils.hpp"

#include <fmt/format.h>

#include "runtime/ui/Image.hpp"
#include "runtime/ui/Label.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "util/NumberFormat.hpp"

void Utils::ChangeText(rt::Label& label, int32_t start, int32_t end, float duration) {
    rt::TweenManager& tweens = rt::Runtime::current().tweens();
    tweens.setDefaultTimeMode(rt::TimeMode::Real);
    rt::TweenSpec spec;
    spec.target = &label;
    spec.guard = label.lifeToken();
    spec.from = static_cast<float>(start);
    spec.to = static_cast<float>(end);
    spec.duration = duration;
    spec.setter = [&label](float value) {
        std::string& text = label.textBuffer();
        text.clear();
        fmt::format_to(std::back_inserter(text), "{}", static_cast<int32_t>(value));  // truncates toward zero
    };
    tweens.start(std::move(spec));
}

void Utils::ChangeImageFill(rt::Image& image, float start, float end, float duration) {
    rt::TweenSpec spec;
    spec.target = &image;
    spec.guard = image.lifeToken();
    spec.from = start;
    spec.to = end;
    spec.duration = duration;
    spec.setter = [&image](float value) { image.fillAmount = value; };
    rt::Runtime::current().tweens().start(std::move(spec));
}

void Utils::ChangeImageWidth(rt::RectTransform& rect, float end, float duration) {
    rt::TweenSpec spec;
    spec.target = &rect;
    spec.guard = rect.lifeToken();
    spec.from = rect.size.x;
    spec.to = end;
    spec.duration = duration;
    spec.setter = [&rect](float width) { rect.size.x = width; };
    rt::Runtime::current().tweens().start(std::move(spec));
}

std::string Utils::ToFormatString(int64_t value) {
    std::string out;
    NumberFormat::User().Format(value, out);
    return out;
}

void Utils::ToFormatString(int64_t value, std::string& out) { NumberFormat::User().Format(value, out); }
