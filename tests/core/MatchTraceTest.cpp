/*
 * Writes a trace to a temporary file, reads it back as JSON line by line, and checks that a trace
 * without a file ignores events and that a failed open is reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/MatchTrace.hpp"

TEST(MatchTrace, WritesOneJsonObjectPerLineAndNothingWhenClosed) {
    MatchTrace closed;
    EXPECT_FALSE(closed.Enabled());
    closed.Event(1.0, "ignored", {{"k", 1}});  // no file: nothing happens

    const auto file = std::filesystem::temp_directory_path() / "match-trace-test.jsonl";
    {
        // The inner scope destroys the trace, which closes the file, before it is read below.
        MatchTrace trace;
        std::string error;
        ASSERT_TRUE(trace.Open(file, error)) << error;
        trace.Event(2.5, "round_setup", {{"k", 1}, {"keep", 3}, {"others", 4}, {"sticker", 2}});
        trace.Event(8.5, "match_end", {{"result", "victory"}, {"kills", 2}, {"note", "a \"quoted\" word"}});
        trace.Event(9.0, "bot_fall", {{"kill", false}, {"multiplier", 1.44}});
    }
    std::ifstream in(file);
    std::string line;
    // Parsing throws on a malformed line, so each line must be a complete JSON object by itself.
    std::vector<nlohmann::json> lines;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
    std::filesystem::remove(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_DOUBLE_EQ(lines[0]["t"].get<double>(), 2.5);
    EXPECT_EQ(lines[0]["event"], "round_setup");
    EXPECT_EQ(lines[0]["keep"], 3);
    EXPECT_EQ(lines[1]["result"], "victory");
    // The quotes come back unchanged only if they were escaped when written.
    EXPECT_EQ(lines[1]["note"], "a \"quoted\" word");
    EXPECT_EQ(lines[2]["kill"], false);
    EXPECT_DOUBLE_EQ(lines[2]["multiplier"].get<double>(), 1.44);
}

// Opening does not create the absent folder; it returns false and puts the reason in the error
// text.
TEST(MatchTrace, AnUnwritableFileIsReported) {
    MatchTrace trace;
    std::string error;
    EXPECT_FALSE(trace.Open("/nonexistent-folder/trace.jsonl", error));
    EXPECT_NE(error.find("cannot write the trace file"), std::string::npos);
}
