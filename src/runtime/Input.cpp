/*
 * Keeps one clamped pair of values per source and adds the pairs up when an axis is read; an
 * unknown axis name reads as 0.
 */
#include "runtime/Input.hpp"

#include <algorithm>

namespace rt {

float Input::axis(std::string_view name) const {
    int component;
    if (name == "Horizontal")
        component = 0;
    else if (name == "Vertical")
        component = 1;
    else
        return 0.0f;
    float sum = 0.0f;
    for (const glm::vec2& a : axes_) sum += a[component];
    // Two sources at 1 and 0.5 sum to 1.5 and read as 1; 1 and -1 cancel out.
    return std::clamp(sum, -1.0f, 1.0f);
}

void Input::setAxes(AxisSource source, float horizontal, float vertical) {
    axes_[static_cast<size_t>(source)] = {std::clamp(horizontal, -1.0f, 1.0f), std::clamp(vertical, -1.0f, 1.0f)};
}

}  // namespace rt
