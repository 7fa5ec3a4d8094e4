/*
 * Maps a level number to a reference into the caller's vector, which must outlive the result.
 */
#include "core/content/LevelForNumber.hpp"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

const LevelConfig& LevelForNumber(const std::vector<LevelConfig>& levels, int levelNumber) {
    if (levels.empty()) throw std::invalid_argument("LevelForNumber: there are no levels");
    // The clamp comes before the cast, since a negative number would become a huge unsigned index.
    // With 5 levels, 0 gives index 0 and 7 gives 6 % 5 = 1.
    const auto index = static_cast<std::size_t>(std::max(levelNumber, 1) - 1) % levels.size();
    return levels[index];
}
