#pragma once
// Reads and validates the character rig (rig.json in the designer data folder). The first
// problem throws a ContentError naming the file, the field path and the problem.
#include <filesystem>
#include <string_view>

#include "match/character/RigData.hpp"

class RigLoader {
public:
    static constexpr std::string_view kFile = "rig.json";
    static RigData Load(const std::filesystem::path& dataDir);
};
