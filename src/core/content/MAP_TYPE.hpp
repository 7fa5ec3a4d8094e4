#pragma once
// Arena layouts. The value indexes the arena templates, so the order is fixed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

enum class MAP_TYPE : int32_t {
    SQUARE_3X3 = 0,
    SQUARE_4X4 = 1,
    HEXAGON_3X3 = 2,
    HEXAGON_4X4 = 3,
};

constexpr int kMapTypeCount = 4;

namespace map_type_detail {
constexpr std::array<std::string_view, kMapTypeCount> kNames{"SQUARE_3X3", "SQUARE_4X4", "HEXAGON_3X3",
                                                             "HEXAGON_4X4"};
}  // namespace map_type_detail

// Member name of a layout ("SQUARE_3X3"); empty for a value outside the enumeration.
constexpr std::string_view MapTypeName(MAP_TYPE type) {
    const auto index = static_cast<int32_t>(type);
    if (index < 0 || index >= kMapTypeCount) return {};
    return map_type_detail::kNames[static_cast<std::size_t>(index)];
}

// The layout whose member name is `name`, as designer data writes it.
constexpr std::optional<MAP_TYPE> MapTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < map_type_detail::kNames.size(); ++i) {
        if (map_type_detail::kNames[i] == name) return static_cast<MAP_TYPE>(i);
    }
    return std::nullopt;
}
