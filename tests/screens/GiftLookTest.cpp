/*
 * Loads the shipped gift.json, then breaks one value at a time in a copy and expects a
 * ContentError that names both the file and the field. Each case gets a temporary folder of its
 * own, so the shipped file is only read.
 */
#include "screens/GiftLook.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempFolder.hpp"
#include "core/content/ContentError.hpp"

namespace {

TEST(GiftLookTest, ShippedDataLoadsAndBadValuesNameTheFileAndField) {
    const GiftLook shipped = GiftLook::Load(std::filesystem::path(GAME_SOURCE_DIR) / "data");
    EXPECT_GT(shipped.glowLargeScale, shipped.glowSmallScale);
    EXPECT_GT(shipped.shakeSwings, 0);

    struct Case {
        const char* replace;
        const char* with;
        const char* message;
    };
    // Three values are out of range and one key is misspelt. The misspelt key must be reported
    // under its wrong name, not skipped.
    const Case cases[] = {
        {"\"dimAlpha\": 0.35", "\"dimAlpha\": 1.5", "dimAlpha"},
        {"\"swings\": 4", "\"swings\": -1", "swings"},
        {"\"halfSeconds\": 0.6", "\"halfSeconds\": 0", "halfSeconds"},
        {"\"offset\": 14", "\"ofset\": 14", "ofset"},
    };
    std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "data" / "gift.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.with);
        const std::filesystem::path dir = MakeTempFolder("gift_look");
        std::string bad = text;
        const size_t at = bad.find(c.replace);
        // Fails if the shipped text no longer contains the snippet, as the case would then have
        // nothing to break.
        ASSERT_NE(at, std::string::npos);
        bad.replace(at, std::string(c.replace).size(), c.with);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(dir / "gift.json") << bad;
        try {
            GiftLook::Load(dir);
            // Reached only when Load did not throw.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("gift.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
