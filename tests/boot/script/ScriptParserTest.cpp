/*
 * Checks script parsing at three levels: ParseScriptLine on one line, ParseScript on a whole text
 * and LoadScript on a file. Each level adds to the error of the one below: the bare message gains
 * "line N: " and then the file's path. A script that fails gives no commands at all, not even
 * those before the bad line. The line tests are tables, one for good lines and one for bad; the
 * others build small texts or files in temporary folders.
 */
#include "boot/script/ScriptParser.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.hpp"

namespace {

using Kind = ScriptCommand::Kind;

// All fields are compared for each line, including those its command does not use. A value stored
// in the wrong field therefore fails, as does one left over where none belongs.
TEST(ScriptParser, ReadsEveryCommand) {
    struct Case {
        const char* line;
        Kind kind;
        // The rows fill these members by position, so their order must not change without the
        // table. A tap, for example, has four empty strings before its x and y.
        std::string panel, node, text, value;
        float x = 0.0f, y = 0.0f;
        // Holds the length of a wait or a joystick push, or the limit after "within". It is 0 when
        // a line gives no limit.
        double seconds = 0.0;
        bool on = false;
    };
    // Quotes are treated in two ways. The text of "expect text" loses its outer quotes and has \"
    // turned into a plain quote, while the value of "expect save" stays JSON source, so "a b"
    // keeps its quotes. A # starts a comment outside quotes but is ordinary text inside them.
    const Case cases[] = {
        {"press MainScreen/PlayButton", Kind::Press, "MainScreen", "PlayButton"},
        {"  press   PopupShop/CloseButton   # closes it", Kind::Press, "PopupShop", "CloseButton"},
        {"press MainScreen/Play within 3", Kind::Press, "MainScreen", "Play", "", "", 0, 0, 3.0},
        {"tap 540 1500", Kind::Tap, "", "", "", "", 540.0f, 1500.0f},
        {"joystick -1 0.5 2.5", Kind::Joystick, "", "", "", "", -1.0f, 0.5f, 2.5},
        {"autoplay on", Kind::Autoplay, "", "", "", "", 0, 0, 0, true},
        {"autoplay off", Kind::Autoplay},
        {"wait 0.25", Kind::Wait, "", "", "", "", 0, 0, 0.25},
        {"expect screen VictoryScreen", Kind::ExpectScreen, "VictoryScreen"},
        {"expect screen none", Kind::ExpectScreen, "none"},
        {"expect screen MainScreen within 5", Kind::ExpectScreen, "MainScreen", "", "", "", 0, 0, 5.0},
        {"expect popup PopupRate", Kind::ExpectPopup, "PopupRate"},
        {"expect popup none within 4", Kind::ExpectPopup, "none", "", "", "", 0, 0, 4.0},
        {R"(expect text MainScreen/LevelLabel "LEVEL 1")", Kind::ExpectText, "MainScreen", "LevelLabel", "LEVEL 1"},
        {R"(expect text PopupShop/Title "say \"hi\" # not a comment" within 2)", Kind::ExpectText, "PopupShop", "Title",
         "say \"hi\" # not a comment", "", 0, 0, 2.0},
        {R"(expect text MainScreen/LevelLabel "")", Kind::ExpectText, "MainScreen", "LevelLabel", ""},
        {"expect save /User/Money 150", Kind::ExpectSave, "", "", "/User/Money", "150"},
        {R"(expect save /Setting/Sound true)", Kind::ExpectSave, "", "", "/Setting/Sound", "true"},
        {R"(expect save /User/SkinStatus/2 1 within 1)", Kind::ExpectSave, "", "", "/User/SkinStatus/2", "1", 0, 0, 1.0},
        {R"(expect save /User/Name "a b")", Kind::ExpectSave, "", "", "/User/Name", "\"a b\""},
        {"screenshot shots/main.png", Kind::Screenshot, "", "", "shots/main.png"},
        {"offline on", Kind::Offline, "", "", "", "", 0, 0, 0, true},
        {"quit", Kind::Quit},
    };
    for (const Case& c : cases) {
        std::string error;
        // 7 is an arbitrary line number: the parser must hand it back in the command unchanged.
        const auto command = ParseScriptLine(c.line, 7, error);
        // Stops here when nothing was parsed, as the checks below dereference the command.
        ASSERT_TRUE(command) << c.line << ": " << error;
        EXPECT_EQ(command->kind, c.kind) << c.line;
        EXPECT_EQ(command->line, 7);
        EXPECT_EQ(command->panel, c.panel) << c.line;
        EXPECT_EQ(command->node, c.node) << c.line;
        EXPECT_EQ(command->text, c.text) << c.line;
        EXPECT_EQ(command->value, c.value) << c.line;
        EXPECT_FLOAT_EQ(command->x, c.x) << c.line;
        EXPECT_FLOAT_EQ(command->y, c.y) << c.line;
        EXPECT_DOUBLE_EQ(command->seconds, c.seconds) << c.line;
        EXPECT_EQ(command->on, c.on) << c.line;
    }
}

// Messages are matched in part, so a row pins down the telling words and leaves the rest free.
TEST(ScriptParser, SaysWhatIsWrongWithABadLine) {
    struct Case {
        const char* line;
        const char* message;  // part of the error
    };
    // Some rows are near misses. PopupShop is a known panel but not a screen, 1e400 is too large
    // for a double and counts as no number, and the index 1234567 has 7 digits where 6 are
    // allowed.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"press MainScreen", "is not a layout path"},
        {"press /PlayButton", "is not a layout path"},
        {"press MainScreen/A/B", "is not a layout path"},
        {"press Shop/Buy", "\"Shop\" is not a panel's UI_PANEL name"},
        {"press NONE/Buy", "is not a panel's UI_PANEL name"},
        {"press MainScreen/PlayButton now", "expected \"press Panel/Node [within SECONDS]\""},
        {"tap 540", "expected \"tap X Y\""},
        {"tap -5 100", "X: -5 is out of range"},
        {"tap 10 abc", "Y: \"abc\" is not a number"},
        {"joystick 2 0 1", "X: 2 is out of range"},
        {"joystick 0 0 -1", "SECONDS: -1 is out of range"},
        {"joystick 0 0 nan", "is not a number"},
        {"autoplay maybe", "expected on or off"},
        {"offline", "expected \"offline on|off\""},
        {"wait", "expected \"wait SECONDS\""},
        {"wait 1e400", "is not a number"},
        {"expect", "expect screen|popup|text|save"},
        {"expect level 3", "expect what? \"level\""},
        {"expect screen PopupShop", "is not the name of a screen"},
        {"expect popup MainScreen", "is not the name of a popup"},
        {"expect screen MainScreen within soon", "within: \"soon\" is not a number"},
        {"expect text MainScreen/LevelLabel", "expected \"expect text Panel/Node"},
        {"expect text MainScreen/LevelLabel LEVEL1", "the text must be in double quotes"},
        {R"(expect text MainScreen/LevelLabel "LEVEL 1)", "a quoted text is not closed"},
        {R"(expect text MainScreen/LevelLabel "LEVEL"1)", "must be followed by a space"},
        {"expect save User/Money 150", "is not a JSON pointer"},
        {"expect save /User/Money lots", "value \"lots\" is not JSON"},
        {"expect save /User/Money", "expected \"expect save JSON-POINTER VALUE"},
        {"expect save /User/SkinStatus/99999999999999999999 1", "index 99999999999999999999 in"},
        {"expect save /User/SkinStatus/1234567 1", "is out of range (at most 6 digits)"},
        {"screenshot", "expected \"screenshot FILE\""},
        {"quit now", "expected \"quit\""},
        {R"("press" MainScreen/PlayButton)", "starts with a command"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseScriptLine(c.line, 1, error)) << c.line;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.line << "\n  gave: " << error;
    }
}

TEST(ScriptParser, SkipsCommentsAndBlankLinesAndNumbersLinesFromOne) {
    const ScriptParseResult r = ParseScript("# start\n\n   \nwait 1\r\n  # more\nquit\n");
    ASSERT_EQ(r.error, "");
    // Must be an ASSERT, because the lines below index into the commands.
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].line, 4);
    EXPECT_EQ(r.commands[0].source, "wait 1");
    EXPECT_EQ(r.commands[1].line, 6);
}

TEST(ScriptParser, StopsAtTheFirstBadLineNamingItsNumberAndText) {
    const ScriptParseResult r = ParseScript("wait 1\npress Nowhere\nquit\n");
    EXPECT_TRUE(r.commands.empty());
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" check.
    EXPECT_EQ(r.error.rfind("line 2: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(": press Nowhere"), std::string::npos) << r.error;
}

TEST(ScriptParser, LoadingNamesTheFile) {
    const std::filesystem::path folder = MakeTempFolder("script_parser");
    const std::filesystem::path file = folder / "bad.txt";
    std::ofstream(file) << "wait 1\nwait\n";
    const ScriptParseResult bad = LoadScript(file);
    EXPECT_EQ(bad.error.rfind(file.string() + ": line 2: ", 0), 0u) << bad.error;
    const ScriptParseResult missing = LoadScript(folder / "none.txt");
    // A file that cannot be read has no line to blame, so the message follows the path directly.
    EXPECT_EQ(missing.error, (folder / "none.txt").string() + ": cannot be read");
    EXPECT_NE(LoadScript(folder).error.find("cannot be read"), std::string::npos) << "a folder is no script";
    std::filesystem::remove_all(folder);
}

TEST(ScriptParser, AScriptTooLongOrWithATooLongLineIsRefusedWithoutReadingItAll) {
    const std::filesystem::path folder = MakeTempFolder("script_bounds");
    struct Case {
        const char* name;
        std::filesystem::path file;
        // Left empty for /dev/zero, which is to be read and never written to. That source has no
        // end, so the loader must stop by itself at the limit.
        std::string text;  // written to `file` unless empty
        std::string error;  // after "FILE: "
    };
    // The 7 bytes of "wait 1 " plus 4096 more make 4103. What follows the command is only a
    // comment, so the length is the one thing wrong with the line.
    const std::string longLine = "wait 1 " + std::string(kMaxLineBytes, '#');
    const Case cases[] = {
        {"endless", "/dev/zero", "", "is larger than 1048576 bytes"},
        {"one line of 2 MB", folder / "big.txt", std::string(2 * kMaxScriptBytes, 'w'), "is larger than 1048576 bytes"},
        {"many short lines past 1 MB", folder / "lines.txt", [] {
             // Adds 7 bytes at a time until the limit is passed: 149797 lines make 1048579 bytes,
             // 3 more than allowed. No line is long, so only the total size can be refused.
             std::string text;
             while (text.size() <= kMaxScriptBytes) text += "wait 1\n";
             return text;
         }(), "is larger than 1048576 bytes"},
        {"a line past 4 KB", folder / "line.txt", "wait 1\n" + longLine + "\nquit\n", "line 2: is longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.text.empty()) std::ofstream(c.file, std::ios::binary) << c.text;
        const ScriptParseResult r = LoadScript(c.file);
        EXPECT_TRUE(r.commands.empty());
        // Where the whole file is too large, the error names no line; a line that is too long is
        // named by its number.
        EXPECT_EQ(r.error, c.file.string() + ": " + c.error);
    }
    // Exactly at the bounds a script is read.
    std::ofstream(folder / "edge.txt", std::ios::binary) << "wait 1 " + std::string(kMaxLineBytes - 7, '#') + "\nquit\n";
    // 7 bytes of "wait 1 " and 4089 of # make a line of exactly 4096 bytes, the longest that is
    // accepted. The newline after it does not count towards the length.
    EXPECT_EQ(LoadScript(folder / "edge.txt").error, "");
    std::filesystem::remove_all(folder);
}

}  // namespace
