// Every test runs with the game's own string table installed, as the game installs it at
// start-up before it reads its layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/content/StringTable.hpp"

namespace {

class GameTexts : public ::testing::Environment {
public:
    void SetUp() override {
        const std::filesystem::path data = std::filesystem::path(GAME_SOURCE_DIR) / "data";
        StringTable::Install(std::make_shared<const StringTable>(StringTable::Load(data, StringTable::kEnglish)));
    }
    void TearDown() override { StringTable::Install(nullptr); }
};

[[maybe_unused]] ::testing::Environment* const kGameTexts = ::testing::AddGlobalTestEnvironment(new GameTexts);

}  // namespace
