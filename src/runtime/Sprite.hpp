#pragma once
// A 2D picture by name; the empty name shows nothing.
#include <string>

namespace rt {

struct Sprite {
    std::string picture;

    bool Empty() const noexcept { return picture.empty(); }

    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace rt
