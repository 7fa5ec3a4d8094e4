#pragma once
// Benchmarks that build the game's interface install its English texts first, as the game does
// at start-up before it reads its layouts.
#include <filesystem>
#include <memory>

#include "core/content/StringTable.hpp"

inline void InstallGameTexts(const std::filesystem::path& data) {
    StringTable::Install(std::make_shared<const StringTable>(StringTable::Load(data, StringTable::kEnglish)));
}
