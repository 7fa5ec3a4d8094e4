#pragma once
// Reads the skin shop's tabs from shop.json, taking each skin's icon from the shop list of
// skins.json. A problem throws a ContentError naming the file, the field and what is wrong.
#include <filesystem>
#include <vector>

#include "screens/shop/ShopTabConfig.hpp"

class ShopTabsReader {
public:
    static constexpr int32_t kMaxPrice = 10000;

    static std::vector<ShopTabConfig> Load(const std::filesystem::path& contentDir);
};
