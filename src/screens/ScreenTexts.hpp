#pragma once
// The texts the main and play screens show: "LEVEL 7" and the balance in digit groups.
#include <cstdint>
#include <string>

#include "core/content/CodeTexts.hpp"
#include "core/content/StringTable.hpp"
#include "util/Utils.hpp"

inline std::string LevelTitle(int32_t level) {
    return StringTable::Game().Text(code_text::kLevelTitle, {{"level", std::to_string(level)}});
}
inline std::string CoinText(int64_t coins) { return Utils::ToFormatString(coins); }
