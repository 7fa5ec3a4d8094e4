/*
 * Turns a streamable value into text, adds a colour tag if one is asked for, and passes it with a
 * prefix to write, which prints one line. Both toText and write check the switch, so a silent run
 * neither formats nor prints.
 */
#pragma once
// Diagnostic log of the game. Silent unless the developer switch (--debug-log) is on; then each
// message goes to standard error behind its prefix.
#include <sstream>
#include <string>
#include <string_view>

#include "core/ZVColor.hpp"

class ZVDebug {
public:
    static constexpr std::string_view prefixNormal = "<b>[Sticker Drop] </b>";
    static constexpr std::string_view prefixWarning = "<b><color=yellow>[Sticker Drop] </color></b>";
    static constexpr std::string_view prefixError = "<b><color=red>[Sticker Drop] </color></b>";
    static constexpr std::string_view prefix = "<b>[Sticker Drop] </b>";

    template <class T>
    static void Log(const T& message) { write(prefixNormal, toText(message)); }
    template <class T>
    static void Log(const T& message, ZVColor color) { write(prefix, colored(toText(message), color)); }
    template <class T>
    static void LogWarning(const T& message) { write(prefixWarning, toText(message)); }
    template <class T>
    static void LogError(const T& message) { write(prefixError, toText(message)); }

    static void SetEnabled(bool enabled);
    static bool Enabled();

private:
    template <class T>
    static std::string toText(const T& value) {
        // Skips the stream work when nothing will be printed. The colour overload still wraps the
        // empty text in tags, and write then drops it.
        if (!Enabled()) return {};
        std::ostringstream out;
        out << value;
        return out.str();
    }
    static std::string colored(const std::string& text, ZVColor color);
    static void write(std::string_view prefix, const std::string& text);
};
