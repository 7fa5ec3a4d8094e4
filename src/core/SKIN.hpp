#pragma once
// Character skin identifiers. The value doubles as the index into UserData::SkinStatus,
// so the numbers are part of the saved data and must never be reordered.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class SKIN : int32_t {
    NONE = -1,
    DEFAULT = 0,
    JASON = 1,
    SANTA = 2,
    SQUID_1 = 3,
    SQUID_2 = 4,
    VEST = 5,
    RED_GUY = 6,
    BLACK_MASK = 7,
    GWEN_SPIDER = 8,
    MORALES_SPIDER = 9,
    HOMECOMING_SPIDER = 10,
    CHRISMAS_SPIDER = 11,
    HUGGY = 12,
    IRON_SPIDER = 13,
    FREDDY = 14,
    BONNIE = 15,
    FOXY = 16,
    CHICA = 17,
};

// Skins with values 0 .. kSkinCount - 1; NONE marks the absence of a skin.
constexpr int kSkinCount = 18;

namespace skin_detail {
// Member names indexed by value + 1 (NONE first).
constexpr std::array<std::string_view, kSkinCount + 1> kNames{
    "NONE",           "DEFAULT",           "JASON",           "SANTA",       "SQUID_1",
    "SQUID_2",        "VEST",              "RED_GUY",         "BLACK_MASK",  "GWEN_SPIDER",
    "MORALES_SPIDER", "HOMECOMING_SPIDER", "CHRISMAS_SPIDER", "HUGGY",       "IRON_SPIDER",
    "FREDDY",         "BONNIE",            "FOXY",            "CHICA",
};
}  // namespace skin_detail

// Member name of a skin ("DEFAULT"); empty for a value outside the enumeration.
constexpr std::string_view SkinName(SKIN skin) {
    const auto index = static_cast<int32_t>(skin) + 1;
    if (index < 0 || index >= static_cast<int32_t>(skin_detail::kNames.size())) return {};
    return skin_detail::kNames[static_cast<std::size_t>(index)];
}

// The skin whose member name is `name`, as designer data writes it.
constexpr std::optional<SKIN> SkinFromName(std::string_view name) {
    for (std::size_t i = 0; i < skin_detail::kNames.size(); ++i) {
        if (skin_detail::kNames[i] == name) return static_cast<SKIN>(static_cast<int32_t>(i) - 1);
    }
    return std::nullopt;
}
