/*
 * Checks StringTable against the game's real English table, copied into a temporary folder that
 * each fixture test gets anew. A test first writes or changes files in strings/, then loads the
 * table, because the files are read at load time. Good tables are checked through Find and Text,
 * bad ones through the error message that LoadError hands back. The last test leaves StringTable
 * out and walks the shipped layout files for labels that spell out words themselves.
 */
#include "core/content/StringTable.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>
#include <string>

#include "TempFolder.hpp"
#include "core/content/CodeTexts.hpp"
#include "core/content/ContentError.hpp"

namespace {

// The tests read the shipped data, so rewording an English text quoted below, such as "PLAY",
// means changing the expectation too.
const std::filesystem::path kGameData = std::filesystem::path(GAME_SOURCE_DIR) / "data";

// A data folder holding the game's English table and the given other files of strings/.
class StringTables : public ::testing::Test {
protected:
    // dir_ already has its path here although it is declared last, since member initialisers run
    // before the constructor body.
    StringTables() {
        std::filesystem::create_directories(dir_ / "strings");
        std::filesystem::copy_file(kGameData / "strings" / "en.json", dir_ / "strings" / "en.json");
    }
    ~StringTables() override { std::filesystem::remove_all(dir_); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Load. Opening it truncates, so a second Write to the same file replaces the first.
    void Write(const std::string& file, const std::string& text) { std::ofstream(dir_ / "strings" / file) << text; }
    // The English table with `member` ("key": value) added or replacing its key.
    void WriteEnglish(const std::string& key, const nlohmann::json& value) {
        // Starts from the shipped file, not the copy in dir_, so changes from an earlier call do
        // not pile up.
        nlohmann::json english = nlohmann::json::parse(std::ifstream(kGameData / "strings" / "en.json"));
        // A null value takes the key out, which is how a test gets a table with a missing key.
        if (value.is_null()) english.erase(key);
        else english[key] = value;
        Write("en.json", english.dump());
    }
    // Gives the message of the ContentError, or "" if the load succeeds, which then fails the
    // caller's comparison. Other exceptions pass through and fail the test.
    std::string LoadError(std::string_view language) {
        try {
            StringTable::Load(dir_, language);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
    std::filesystem::path dir_ = MakeTempFolder("string_table");
};

TEST_F(StringTables, LooksUpKeysAndFillsPlaceholders) {
    const StringTable table = StringTable::Load(dir_, "en");
    EXPECT_EQ(table.Language(), "en");
    ASSERT_NE(table.Find("play"), nullptr);
    EXPECT_EQ(*table.Find("play"), "PLAY");
    EXPECT_EQ(table.Find("no_such_key"), nullptr);
    EXPECT_EQ(table.Text(code_text::kClaim, {{"amount", "110"}}), "CLAIM 110");
    EXPECT_EQ(table.Text(code_text::kGiftReadyIn, {{"time", "1:16"}}), "ready in 1:16");
    EXPECT_EQ(table.Text(code_text::kKillAll, {{"count", "5"}}), "5+ KILLS");
    EXPECT_EQ(table.Text(code_text::kGiftReady), "FREE!");
    // Find answers an unknown key with a null pointer, while Text has to throw.
    EXPECT_THROW(table.Text("no_such_key"), std::out_of_range);
}

TEST_F(StringTables, ATranslationFallsBackToEnglishKeyByKey) {
    Write("de.json", R"({"_about": "German", "play": "SPIELEN", "claim_amount": "{amount} HOLEN", "level_title": "LEVEL"})");
    const StringTable table = StringTable::Load(dir_, "de");
    EXPECT_EQ(table.Language(), "de");
    EXPECT_EQ(*table.Find("play"), "SPIELEN");
    EXPECT_EQ(*table.Find("retry"), "RETRY") << "a key the translation leaves out shows in English";
    EXPECT_EQ(table.Text(code_text::kClaim, {{"amount", "110"}}), "110 HOLEN");
    EXPECT_EQ(table.Text(code_text::kLevelTitle, {{"level", "3"}}), "LEVEL") << "a translation may leave a placeholder out";

    // Language() must report the table really in use, "en", and not the "fr" that was asked for.
    const StringTable missing = StringTable::Load(dir_, "fr");
    EXPECT_EQ(missing.Language(), "en") << "no file for the language: English";
    EXPECT_EQ(*missing.Find("play"), "PLAY");
}

TEST_F(StringTables, TheLanguageComesFromTheLocale) {
    // The part before "-" or "_" counts, in lower case: "EN-us" gives "en". One letter, four
    // letters, a digit or a path all give "en"; the language also names a file in strings/, as
    // "de" does de.json.
    const std::pair<const char*, const char*> cases[] = {
        {"de-DE", "de"}, {"pt_BR.UTF-8", "pt"}, {"EN-us", "en"}, {"fil-PH", "fil"}, {"", "en"},
        {"C", "en"},     {"x", "en"},           {"../../etc", "en"}, {"de1", "en"}, {"abcd-EF", "en"},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(StringTable::LanguageOf(locale), language) << locale;
}

TEST_F(StringTables, BadTablesNameTheFileTheKeyAndTheProblem) {
    struct Case {
        const char* what;
        std::string file, text;
        std::string message;
    };
    // Each message is only the expected start, so some cases stop after the key and leave the
    // wording of the problem open.
    const Case cases[] = {
        {"not JSON", "de.json", "{", "strings/de.json: line 1, column 2: not valid JSON"},
        {"not an object", "de.json", "[]", "strings/de.json: expected an object, found an array"},
        {"a key English lacks", "de.json", R"({"spielen": "SPIELEN"})",
         "strings/de.json: spielen: unknown key (every key must first be in strings/en.json)"},
        {"a placeholder English lacks", "de.json", R"({"claim_amount": "{betrag} HOLEN"})",
         "strings/de.json: claim_amount: placeholder {betrag} is not in the English text (it has {amount})"},
        {"a broken placeholder", "de.json", R"({"claim_amount": "{amount HOLEN"})",
         "strings/de.json: claim_amount: \"{\" must open a placeholder"},
        {"a stray brace", "de.json", R"({"play": "PLAY}"})", "strings/de.json: play: \"}\" closes no placeholder"},
        {"a text that is no text", "de.json", R"({"play": 5})", "strings/de.json: play: expected a string, found number 5"},
        {"an empty text", "de.json", R"({"play": ""})", "strings/de.json: play: "},
        {"a key of capitals", "de.json", R"({"Play": "SPIELEN"})", "strings/de.json: Play: a key is lower-case letters"},
        {"a runaway text", "de.json", R"({"play": ")" + std::string(5000, 'a') + "\"}", "strings/de.json: play: "},
    };
    for (const Case& c : cases) {
        Write(c.file, c.text);
        const std::string message = LoadError("de");
        // rfind with position 0 can match only at the very start, so this is a "starts with" test.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.what << ": " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << c.what;
    }
}

TEST_F(StringTables, EnglishMustGiveEveryTextTheCodeShowsWithItsPlaceholders) {
    WriteEnglish("claim_amount", nullptr);
    EXPECT_EQ(LoadError("en"), "strings/en.json: missing key \"claim_amount\", which the game shows");
    // English is held to the exact set the code fills in: too few placeholders fail here and an
    // extra one fails below, whereas a translation may leave one out.
    WriteEnglish("claim_amount", "CLAIM");
    EXPECT_EQ(LoadError("en"), "strings/en.json: claim_amount: must hold the placeholders {amount}, not none");
    WriteEnglish("claim_amount", "CLAIM {amount} {extra}");
    EXPECT_EQ(LoadError("en"), "strings/en.json: claim_amount: must hold the placeholders {amount}, not {amount}, {extra}");
    std::filesystem::remove(dir_ / "strings" / "en.json");
    EXPECT_EQ(LoadError("en").rfind("strings/en.json: cannot open the file", 0), 0u);
}

// Every word the shipped layouts show is in the table: a label writes out only what is no word
// (digits the code replaces, signs), so a translation reaches every text.
TEST(ShippedLayouts, WriteNoWordsOutsideTheStringTable) {
    // One ASCII letter is enough to count as a word: "+5" passes, "x5" does not.
    const std::regex letter("[A-Za-z]");
    int labels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kGameData / "ui")) {
        const nlohmann::json layout = nlohmann::json::parse(std::ifstream(entry.path()));
        // A std::function, because the lambda has to call itself by name to go down the tree.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
            if (node.contains("label")) {
                ++labels;
                const std::string text = node["label"].value("text", "");
                EXPECT_FALSE(std::regex_search(text, letter))
                    << entry.path().filename() << " " << node["name"] << ": \"" << text << "\" belongs in strings/en.json";
            }
            // A node without children yields an empty array, which ends the recursion.
            for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) walk(child);
        };
        walk(layout["root"]);
    }
    // Guards against passing for nothing: if the walk stopped finding labels, no text would be
    // checked and the test would still succeed.
    EXPECT_GT(labels, 40);
}

}  // namespace
