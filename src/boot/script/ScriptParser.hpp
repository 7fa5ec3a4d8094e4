#pragma once
// Reads a script: one command a line, '#' starts a comment, blank lines are skipped. A bad line
// is reported with its number and what is wrong.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boot/script/ScriptCommand.hpp"

// A script is at most kMaxScriptBytes long and each line at most kMaxLineBytes; past either
// it is refused as a whole.
inline constexpr std::size_t kMaxScriptBytes = 1024 * 1024;
inline constexpr std::size_t kMaxLineBytes = 4096;

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // empty when every line was read; otherwise "line N: ..." for the first bad line
};

ScriptParseResult ParseScript(std::string_view text);
// One line (no comment stripping of quoted text); none with `error` set when it is bad.
std::optional<ScriptCommand> ParseScriptLine(std::string_view line, int number, std::string& error);

// Reads and parses the file; the error then names the file ("FILE: cannot be read", "FILE:
// line N: ...").
ScriptParseResult LoadScript(const std::filesystem::path& file);
