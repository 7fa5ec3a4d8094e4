#pragma once
// Every text the interface shows, by a short key: strings/<language>.json in the designer data,
// one file per language, English (strings/en.json) complete and the others over it, so a key a
// translation leaves out shows in English. Texts may hold placeholders ("CLAIM {amount}") that
// the code fills. Reading checks the files as every designer file is checked: a problem throws a
// ContentError naming the file, the key and what is wrong.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class StringTable {
public:
    struct Value {
        std::string_view name;
        std::string text;
    };
    static constexpr std::string_view kEnglish = "en";
    static constexpr std::size_t kMostKeys = 10000;

    // Reads strings/en.json under dataDir and, for another language whose file exists,
    // strings/<language>.json over it.
    static StringTable Load(const std::filesystem::path& dataDir, std::string_view language);
    // The language of a locale ("de-DE", "pt_BR.UTF-8" -> "de", "pt"); English for none or one
    // that is not two or three letters.
    static std::string LanguageOf(std::string_view locale);

    // The language whose file was read over English ("en" when none).
    const std::string& Language() const { return language_; }
    // The text of `key`, nullptr when the table has none.
    const std::string* Find(std::string_view key) const;
    // The text of `key` with its placeholders filled from `values`; throws std::out_of_range for
    // a key the table lacks (the code's keys are checked when the table is read).
    std::string Text(std::string_view key, std::initializer_list<Value> values = {}) const;

    // The game's table, read at start-up; throws std::logic_error before one is installed.
    static const StringTable& Game();
    static void Install(std::shared_ptr<const StringTable> table);

private:
    std::string language_{kEnglish};
    std::map<std::string, std::string, std::less<>> texts_;
};
