/*
 * Holds the log switch, wraps text in colour tags and prints to standard error.
 */
#include "core/ZVDebug.hpp"

#include <array>
#include <cstdio>

namespace {
// The developer switch; off in every normal run.
bool g_debugLogEnabled = false;
}  // namespace

void ZVDebug::SetEnabled(bool enabled) { g_debugLogEnabled = enabled; }
bool ZVDebug::Enabled() { return g_debugLogEnabled; }

std::string ZVDebug::colored(const std::string& text, ZVColor color) {
    // Must keep the order of the ZVColor values: aqua is 7 and picks names[7].
    static constexpr std::array<const char*, 12> names = {"white", "black", "red", "green", "blue", "orange",
                                                          "violet", "aqua", "gray", "magenta", "purple", "yellow"};
    const auto index = static_cast<size_t>(color);
    // A negative value turns into a huge index, so this test catches both ends.
    if (index >= names.size()) return text;
    return std::string("<color=") + names[index] + ">" + text + "</color>";
}

void ZVDebug::write(std::string_view prefix, const std::string& text) {
    if (!g_debugLogEnabled) return;
    // The explicit length is needed because a string_view need not end in a null.
    std::fprintf(stderr, "%.*s%s\n", static_cast<int>(prefix.size()), prefix.data(), text.c_str());
}
