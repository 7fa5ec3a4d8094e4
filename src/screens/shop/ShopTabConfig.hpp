#pragma once
// One tab of the skin shop as the designer data sets it: its roll price and its skins in
// display order.
#include <cstdint>
#include <vector>

#include "core/content/SkinConfig.hpp"

struct ShopTabConfig {
    int32_t price = 0;
    std::vector<SkinConfig> skins;
};
