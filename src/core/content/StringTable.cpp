/*
 * Loads the interface texts and hands them out by key. Load reads English first, checks it against
 * the keys and placeholders the code uses, then lays a translation over it, so lookups need no
 * fallback of their own. The placeholder names collected from the English pass are the yardstick
 * for the translation pass. Game and Install share one process-wide pointer, and Install must run
 * before Game is called.
 */
#include "core/content/StringTable.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "core/content/CodeTexts.hpp"
#include "core/content/ContentError.hpp"
#include "core/content/detail/JsonFile.hpp"
#include "core/content/detail/JsonNode.hpp"
#include "util/TextPlaceholders.hpp"

using content_detail::JsonNode;

namespace {

constexpr std::size_t kLongestKey = 64;

// The pointer is a function-local static, created on first use; returning it by reference lets
// Install replace it.
std::shared_ptr<const StringTable>& Installed() {
    static std::shared_ptr<const StringTable> table;
    return table;
}

std::string FileOf(std::string_view language) { return "strings/" + std::string(language) + ".json"; }

// Keys follow the rule of placeholder names, so a repeated node's placeholders can build one.
bool IsKey(std::string_view key) { return key.size() <= kLongestKey && util::IsPlaceholderName(key); }

// A set makes order and repeats irrelevant when texts are compared: "{b} {a} {b}" yields a and b.
std::set<std::string, std::less<>> PlaceholdersOf(const JsonNode& node, const std::string& text) {
    std::set<std::string, std::less<>> names;
    std::string problem;
    if (!util::ForEachPlaceholder(text, [&names](std::string_view name) { names.emplace(name); }, problem))
        node.Fail(problem);
    return names;
}

// Formats names for error messages: amount and level become "{amount}, {level}", and an empty set
// becomes "none".
std::string Listed(const std::set<std::string, std::less<>>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "{" : ", {") + name + "}";
    return out.empty() ? "none" : out;
}

// Reads one language's file: every member a key and its text.
std::map<std::string, std::string, std::less<>> ReadFile(const std::filesystem::path& dir, const std::string& file,
                                                         std::map<std::string, std::set<std::string, std::less<>>, std::less<>>& placeholders,
                                                         const StringTable* english) {
    // A null english marks the English pass, which fills placeholders; with a table given,
    // placeholders is only read, to check the translation against it.
    const nlohmann::json json = content_detail::ReadJsonFile(dir, file);
    const JsonNode root(json, file);
    std::map<std::string, std::string, std::less<>> texts;
    const auto members = root.Members();
    if (members.size() > StringTable::kMostKeys)
        root.Fail("holds " + std::to_string(members.size()) + " texts, at most " + std::to_string(StringTable::kMostKeys));
    for (const auto& [key, value] : members) {
        if (!IsKey(key))
            value.Fail("a key is lower-case letters, digits and _, starting with a letter, at most " +
                       std::to_string(kLongestKey) + " characters");
        std::string text = value.NonEmptyString();
        const auto names = PlaceholdersOf(value, text);
        if (english) {
            // Must come before the loop below: placeholders.at(key) would throw a bare
            // std::out_of_range for a key English lacks, without naming the file.
            if (!english->Find(key)) value.Fail("unknown key (every key must first be in " + FileOf(StringTable::kEnglish) + ")");
            // Checked in one direction only, so a translation may drop a placeholder but not add
            // one.
            for (const std::string& name : names)
                if (!placeholders.at(key).contains(name))
                    value.Fail("placeholder {" + name + "} is not in the English text (it has " + Listed(placeholders.at(key)) + ")");
        } else {
            placeholders.emplace(key, names);
        }
        texts.emplace(key, std::move(text));
    }
    return texts;
}

}  // namespace

StringTable StringTable::Load(const std::filesystem::path& dataDir, std::string_view language) {
    StringTable table;
    const std::string englishFile = FileOf(kEnglish);
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> placeholders;
    table.texts_ = ReadFile(dataDir, englishFile, placeholders, nullptr);
    // Checking English alone is enough for the code's keys, since a translation can replace texts
    // but never remove them.
    for (const CodeText& code : kCodeTexts) {
        const auto found = placeholders.find(code.key);
        if (found == placeholders.end()) throw ContentError(englishFile, "missing key \"" + std::string(code.key) + "\", which the game shows");
        std::set<std::string, std::less<>> wanted;
        // Splits the list at spaces. For "wins" no space is found, so the end is clamped to 4,
        // "wins" is added and pos becomes 5, which ends the loop.
        for (std::size_t pos = 0; pos < code.placeholders.size();) {
            const std::size_t space = std::min(code.placeholders.find(' ', pos), code.placeholders.size());
            wanted.emplace(code.placeholders.substr(pos, space - pos));
            pos = space + 1;
        }
        // English must match exactly, with neither missing nor extra names, unlike a translation.
        if (found->second != wanted)
            throw ContentError(englishFile, std::string(code.key),
                               "must hold the placeholders " + Listed(wanted) + ", not " + Listed(found->second));
    }
    // A language without a file is not an error: the English table is returned and Language()
    // stays "en".
    if (language == kEnglish || !std::filesystem::is_regular_file(dataDir / FileOf(language))) return table;
    // ReadFile finishes before the first assignment, so the whole translation is checked against
    // pure English texts and a failure leaves nothing half merged.
    for (auto& [key, text] : ReadFile(dataDir, FileOf(language), placeholders, &table)) table.texts_[key] = std::move(text);
    table.language_ = std::string(language);
    return table;
}

std::string StringTable::LanguageOf(std::string_view locale) {
    // Cuts at the first separator, or keeps the whole string when there is none: "pt_BR.UTF-8"
    // gives "pt", while "C.UTF-8" gives "C", which is too short and ends up as English.
    const std::size_t end = std::min(locale.find_first_of("-_.@"), locale.size());
    std::string language(locale.substr(0, end));
    for (char& c : language) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const bool letters = std::all_of(language.begin(), language.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    // The length test also catches an empty locale, for which all_of returns true.
    if (!letters || language.size() < 2 || language.size() > 3) return std::string(kEnglish);
    return language;
}

// The pointer refers into the table, so it must not be kept longer than the table itself.
const std::string* StringTable::Find(std::string_view key) const {
    const auto found = texts_.find(key);
    return found == texts_.end() ? nullptr : &found->second;
}

std::string StringTable::Text(std::string_view key, std::initializer_list<Value> values) const {
    const std::string* text = Find(key);
    if (!text) throw std::out_of_range("the string table has no key \"" + std::string(key) + "\"");
    // Without values the text is returned as it stands, any placeholders still in braces.
    if (values.size() == 0) return *text;
    std::string out, problem;
    // When a name is given twice the first value wins; nullptr tells FillPlaceholders that the
    // caller gave none.
    const auto value = [&values](std::string_view name) -> const std::string* {
        for (const Value& v : values)
            if (v.name == name) return &v.text;
        return nullptr;
    };
    if (!util::FillPlaceholders(*text, value, out, problem))
        throw std::out_of_range("string \"" + std::string(key) + "\": " + problem);
    return out;
}

const StringTable& StringTable::Game() {
    if (!Installed()) throw std::logic_error("no string table is installed");
    return *Installed();
}

// Replacing the table drops this reference to the old one, so a reference obtained earlier from
// Game() stays valid only if someone else still shares ownership. Installing a null pointer makes
// Game() throw again.
void StringTable::Install(std::shared_ptr<const StringTable> table) { Installed() = std::move(table); }
