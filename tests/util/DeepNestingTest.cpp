// Every JSON reader of the game refuses text nested past the bound before it builds or walks
// it: a saved record that deep is set aside like other unreadable text, a designer file stops
// the start naming the file, and a script value is a bad line. None of them overflows the stack.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "TempFolder.hpp"
#include "core/GameDataStorage.hpp"
#include "core/content/ContentError.hpp"
#include "boot/script/ScriptParser.hpp"
#include "runtime/Preferences.hpp"
#include "ui/PanelLayout.hpp"
#include "util/BoundedJson.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kDeep = 100000;

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// [[[...0...]]] with `depth` arrays.
std::string NestedArrays(int depth) { return Repeated("[", depth) + "0" + Repeated("]", depth); }

// A layout whose root has a chain of single children `depth` nodes long.
std::string NestedLayout(int depth) {
    std::string text = R"({"panel": {"root": "N0"}, "root": )";
    for (int i = 0; i < depth; ++i) text += R"({"name": "N)" + std::to_string(i) + R"(", "canvas": true, "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "}";
}

TEST(DeepNesting, TheParserAcceptsTheBoundAndRefusesOneLevelMore) {
    struct Case {
        std::string text;
        std::size_t refusedAt;  // the byte of the bracket past the bound; 0: accepted
    };
    const Case cases[] = {
        {NestedArrays(util::kMaxJsonDepth), 0},
        {NestedArrays(util::kMaxJsonDepth + 1), 65},
        {NestedArrays(kDeep), 65},
        {Repeated(R"({"a":)", kDeep) + "0" + Repeated("}", kDeep), 64 * 5 + 1},
        // Brackets inside strings do not count.
        {"[\"" + Repeated("[", kDeep) + "\"]", 0},
        {"[\"\\\"" + Repeated("{", kDeep) + "\"]", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        try {
            const nlohmann::json value = util::ParseBoundedJson(c.text);
            EXPECT_EQ(c.refusedAt, 0u);
        } catch (const nlohmann::json::parse_error& e) {
            EXPECT_NE(std::string(e.what()).find("nested more than 64 levels deep"), std::string::npos) << e.what();
            EXPECT_EQ(e.byte, c.refusedAt);
        }
    }
}

TEST(DeepNesting, EveryReaderRefusesTextNestedADeepHundredThousandLevels) {
    const fs::path folder = MakeTempFolder("deep-nesting");
    struct Case {
        const char* reader;
        // Runs the reader on text nested kDeep levels and returns what it reported.
        std::function<std::string()> run;
    };
    const Case cases[] = {
        {"saved record",
         [&] {
             const std::string text = R"({"User":)" + NestedArrays(kDeep) + "}";
             std::ostringstream err;
             auto prefs = rt::Preferences::Open(folder / "saves", err);
             prefs->SetString("GameData", text);
             EXPECT_TRUE(prefs->Save());
             EXPECT_EQ(LoadStoredGameData(*prefs, err), std::nullopt);
             // Set aside as it stands, and the game starts from a fresh record.
             EXPECT_EQ(prefs->GetString("GameData.corrupt"), text);
             EXPECT_FALSE(prefs->HasKey("GameData"));
             return err.str();
         }},
        {"designer data",
         [&] {
             fs::create_directories(folder / "content" / "ui");
             std::ofstream(folder / "content" / "ui" / "deep.json") << NestedLayout(kDeep / 2);
             try {
                 PanelLayout::Load(folder / "content", "deep");
             } catch (const ContentError& e) {
                 EXPECT_EQ(std::string(e.what()).rfind("ui/deep.json: line 1, column ", 0), 0u) << e.what();
                 return std::string(e.what());
             }
             return std::string("loaded");
         }},
        {"script value",
         [&] {
             std::string error;
             EXPECT_FALSE(ParseScriptLine("expect save /User/SkinStatus " + NestedArrays(kDeep), 3, error));
             return error;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        const std::string report = c.run();
        EXPECT_NE(report.find("nested more than 64 levels deep"), std::string::npos) << report.substr(0, 300);
        EXPECT_LT(report.size(), 1000u) << "the text itself is not echoed";
    }
    fs::remove_all(folder);
}

}  // namespace
