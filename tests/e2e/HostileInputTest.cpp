// The real game binary, headless, against hostile or unlucky input: broken designer files,
// unwritable outputs, a file size limit. Each run ends with its status and one line naming what
// is wrong; none crashes, hangs or starts as if nothing were wrong.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GameProcess.hpp"
#include "TempFolder.hpp"

namespace fs = std::filesystem;

namespace {

// Spoils a fresh copy of the game's content in one way at a time, runs the binary on it and checks
// how it stops. The helpers make the damage: some read, edit and rewrite a layout, others build
// text far larger than a designer would write. A table then pairs each kind of damage with its
// arguments, file size limit, expected status and the text the error must contain. Content and
// saves are reset before each row, so the rows don't depend on one another.
nlohmann::ordered_json ReadOrderedJson(const fs::path& file) { return nlohmann::ordered_json::parse(ReadFile(file)); }
// The temporary stream is closed when the statement ends, so the file is complete before a game
// reads it.
void WriteJson(const fs::path& file, const nlohmann::ordered_json& json) {
    std::ofstream(file, std::ios::trunc) << json.dump(2);
}

// Sets the text of the label node `name` anywhere in the layout tree.
void SetLabelText(nlohmann::ordered_json& node, const std::string& name, const std::string& text) {
    // The walk goes on after a match, so each node of that name gets the text, and a missing label
    // object is created.
    if (node.value("name", "") == name) node["label"]["text"] = text;
    if (node.contains("children"))
        for (auto& child : node["children"]) SetLabelText(child, name, text);
}

// A chain of single children `depth` nodes long, as layout text.
std::string NodeChain(int depth) {
    // Built as text, with no JSON tree in memory. Depth 2 gives Deep0 holding Deep1 holding
    // DeepLeaf, followed by two closing pairs, so the leaf comes on top of `depth`.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "Deep)" + std::to_string(i) + R"(", "children": [)";
    text += R"({"name": "DeepLeaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

// Repeats pieces of several bytes, which the string constructor for a repeated char can't do.
std::string RepeatedPiece(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

}  // namespace

TEST(HostileInput, EachRunEndsWithItsStatusAndOneLineNamingTheProblem) {
    const fs::path root = MakeTempFolder("hostile");
    const fs::path content = root / "content";
    const fs::path data = root / "saves";
    struct Case {
        const char* name;
        std::function<void()> spoil;        // what goes wrong in the copy of the content
        std::vector<std::string> extraArgs;
        rlim_t fileSizeLimit;               // bytes; 0: none
        int status;
        std::string named;                  // the message names this
    };
    const std::string mainScreen = (content / "ui" / "main_screen.json").string();
    // Rows with status 2 are refused for their content; rows with status 1 have good content but
    // an output that can't be written.
    const Case cases[] = {
        {"a layout's children 30000 deep",
         [&] {
             auto layout = ReadOrderedJson(mainScreen);
             // A placeholder string marks the spot. The deep chain replaces it in the dumped text,
             // so this test never has to build or dump a tree 30000 levels deep.
             layout["root"]["children"].push_back("DEEP");
             std::string text = layout.dump();
             const std::string placeholder = "\"DEEP\"";
             // The search text includes the quotes, so they go too and the chain becomes an
             // object, not a string.
             text.replace(text.find(placeholder), placeholder.size(), NodeChain(30000));
             std::ofstream(mainScreen, std::ios::trunc) << text;
         },
         {}, 0, 2, "ui/main_screen.json"},
        {"a FIFO instead of a designer file",
         [&] {
             fs::remove(content / "gift.json");
             // Opening a FIFO for reading blocks until a writer comes, and none does here, so a
             // game that simply opened it would hang.
             ASSERT_EQ(::mkfifo((content / "gift.json").c_str(), 0644), 0);
         },
         {}, 0, 2, "gift.json: is not a regular file"},
        {"an interface picture missing", [&] { fs::remove(content / "art" / "icon_play.png"); }, {}, 0, 2,
         "art/icon_play.png"},
        {"an interface picture that is not a picture",
         [&] { std::ofstream(content / "art" / "icon_coin.png", std::ios::trunc) << "\x89PNG\r\n\x1a\n garbage"; }, {}, 0,
         2, "art/icon_coin.png"},
        {"a skin icon missing", [&] { fs::remove(content / "art" / "skin_frost.png"); }, {}, 0, 2, "art/skin_frost.png"},
        {"a sound that is not a sound",
         [&] { std::ofstream(content / "sounds" / "shove.wav", std::ios::trunc) << "RIFF\x04\0\0\0WAVEjunk"; }, {}, 0, 2,
         "sounds/shove.wav"},
        {"a label of 100000 characters",
         [&] {
             auto layout = ReadOrderedJson(mainScreen);
             SetLabelText(layout["root"], "ShopLabel", std::string(100000, 'W'));
             WriteJson(mainScreen, layout);
         },
         {}, 0, 2, "ui/main_screen.json"},
        {"a label of 5000 combining marks",
         [&] {
             auto layout = ReadOrderedJson(mainScreen);
             // The two bytes are one combining accent in UTF-8, so 5000 of them on one letter make
             // 10001 bytes of text.
             SetLabelText(layout["root"], "ShopLabel", "a" + RepeatedPiece("\xCC\x81", 5000));
             WriteJson(mainScreen, layout);
         },
         {}, 0, 2, "ui/main_screen.json"},
        {"a trace that cannot be written", [] {}, {"--trace", "/dev/full"}, 0, 1, "--trace"},
        {"a file size limit below the first save", [] {}, {}, 4096, 1, "prefs.sqlite3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(content);
        fs::remove_all(data);
        fs::copy(fs::path(GAME_SOURCE_DIR) / "data", content, fs::copy_options::recursive);
        // Must follow the copy, as the changes edit files that exist only after it.
        c.spoil();
        std::vector<std::string> args = {"--headless", "--seconds", "2", "--seed", "1", "--data-dir", data.string(),
                                         "--content", content.string()};
        args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
        // Start and wait are called separately because RunGameProcess takes no file size limit.
        const RunResult r = WaitGameProcess(StartGameProcess(args, root, {}, c.fileSizeLimit), root);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err.substr(0, 2000);
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err.substr(0, 2000);
        // The label of 100000 characters would break this bound if the message quoted it.
        EXPECT_LT(r.err.size(), 1000u) << "the data is not echoed whole";
        // Rows with status 1 get far enough to write, so the data folder may exist by then.
        if (c.status == 2) {
            EXPECT_FALSE(fs::exists(data)) << "the saved data is not touched";
        }
    }
    fs::remove_all(root);
}
