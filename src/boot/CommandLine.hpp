#pragma once
// Parses the game's command line. Unknown flags and bad values are usage errors (exit status 2).
#include <optional>
#include <ostream>

#include "boot/LaunchOptions.hpp"

struct CommandLineResult {
    std::optional<LaunchOptions> options;  // none: exit at once with exitCode
    int exitCode = 0;
};

CommandLineResult ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// $XDG_DATA_HOME/sticker-drop, or ~/.local/share/sticker-drop when that is unset or not absolute.
std::filesystem::path DefaultDataDir();
// The data/ folder beside the executable's build tree, else the source tree's.
std::filesystem::path DefaultContentDir(const char* argv0);
