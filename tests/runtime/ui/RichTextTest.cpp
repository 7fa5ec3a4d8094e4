/*
 * Feeds rt::parseRichText a table of inputs and compares the runs it returns, field by field, with
 * the expected ones. Valid tags must vanish into the style of the runs they enclose, and tags that
 * do not parse must come out as plain text.
 */
#include "runtime/ui/RichText.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One run written as text plus its style: "b" bold, "#rrggbb" colour, "sN" size.
struct ExpectedRun {
    std::string text;
    bool bold = false;
    std::string color;  // empty: none
    float size = 0.0f;
};

// Adding 0.5 rounds before the cast truncates, so 128/255 comes back as 80 in hex even if the
// float product lands just under 128. Expected colours therefore carry eight digits, alpha last.
std::string hex(glm::vec4 c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", static_cast<int>(c.x * 255.0f + 0.5f), static_cast<int>(c.y * 255.0f + 0.5f),
                  static_cast<int>(c.z * 255.0f + 0.5f), static_cast<int>(c.w * 255.0f + 0.5f));
    return buf;
}

}  // namespace

TEST(RichText, ParsesTheSubsetAndShowsWhatDoesNotParseAsText) {
    struct Case {
        const char* input;
        std::vector<ExpectedRun> runs;
    };
    // A closing tag counts only when it matches the innermost open one: where </b> stands inside
    // an open colour it stays text, and bold and red both carry on to the y.
    const Case cases[] = {
        {"plain", {{"plain"}}},
        {"", {}},
        {"a <b>bold</b> c", {{"a "}, {"bold", true}, {" c"}}},
        {"<color=#FF0000>red</color>", {{"red", false, "#ff0000ff"}}},
        {"<color=#00FF0080>half</color>", {{"half", false, "#00ff0080"}}},
        {"<size=72>big</size> small", {{"big", false, "", 72.0f}, {" small"}}},
        {"<b><color=#0000FF>x</color>y</b>", {{"x", true, "#0000ffff"}, {"y", true}}},
        {"<b>left open", {{"left open", true}}},
        // Malformed: shown as they stand.
        {"<color=red>x</color>", {{"<color=red>x</color>"}}},
        {"<color=#12345>x", {{"<color=#12345>x"}}},
        {"<size=abc>x", {{"<size=abc>x"}}},
        {"<size=0>x", {{"<size=0>x"}}},
        {"<i>x</i>", {{"<i>x</i>"}}},
        {"a < b > c", {{"a < b > c"}}},
        {"1 < 2", {{"1 < 2"}}},
        {"x</b>", {{"x</b>"}}},
        {"<b><color=#FF0000>x</b>y", {{"x</b>y", true, "#ff0000ff"}}},
        {"<<b>x", {{"<"}, {"x", true}}},
    };
    for (const Case& c : cases) {
        std::vector<rt::TextRun> runs;
        rt::parseRichText(c.input, runs);
        // A wrong count ends the test here, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(std::string(runs[i].text), c.runs[i].text) << c.input;
            EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.input;
            EXPECT_EQ(runs[i].hasColor ? hex(runs[i].color) : std::string(), c.runs[i].color) << c.input;
            EXPECT_EQ(runs[i].size, c.runs[i].size) << c.input;
        }
    }
}
