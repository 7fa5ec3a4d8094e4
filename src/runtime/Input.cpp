#include "runtime/Input.hpp"

#include <algorithm>

namespace rt {

float Input::axis(std::string_view name) const {
    if (name == "Horizontal") return horizontal_;
    if (name == "Vertical") return vertical_;
    return 0.0f;
}

void Input::setAxes(float horizontal, float vertical) {
    horizontal_ = std::clamp(horizontal, -1.0f, 1.0f);
    vertical_ = std::clamp(vertical, -1.0f, 1.0f);
}

}  // namespace rt
