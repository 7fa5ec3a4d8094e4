/*
 * Collects what the system reports about itself: uname gives the name and release, the environment
 * gives the locale, and the time zone comes from TZ, then a text file, then a symbolic link. A
 * source that is missing or empty passes the search on to the next.
 */
#include "runtime/HostInfo.hpp"

#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace rt {

namespace {

// "de_DE.UTF-8" becomes "de-DE"; "C" and "POSIX" mean no choice.
std::string LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string text(value);
        text = text.substr(0, text.find_first_of(".@"));
        // Ends the search instead of trying the next variable: LC_ALL=C with LANG=de_DE.UTF-8
        // gives "en-US".
        if (text == "C" || text == "POSIX" || text.empty()) break;
        for (char& c : text)
            if (c == '_') c = '-';
        return text;
    }
    return "en-US";
}

std::string TimeZoneName() {
    // A leading colon is allowed in TZ and is dropped: ":Europe/Berlin" gives "Europe/Berlin".
    if (const char* tz = std::getenv("TZ"); tz && *tz) return *tz == ':' ? std::string(tz + 1) : std::string(tz);
    std::ifstream file("/etc/timezone");
    if (std::string line; std::getline(file, line) && !line.empty()) return line;
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink("/etc/localtime", ec);
    if (!ec) {
        const std::string text = target.string();
        // 9 is the length of "zoneinfo/", so "/usr/share/zoneinfo/Europe/Berlin" gives
        // "Europe/Berlin".
        if (const auto at = text.find("zoneinfo/"); at != std::string::npos) return text.substr(at + 9);
    }
    return "UTC";
}

}  // namespace

HostInfo ReadHostInfo() {
    HostInfo info;
    utsname names{};
    if (uname(&names) == 0) {
        info.osName = names.sysname;
        info.osVersion = names.release;
    }
    info.locale = LocaleFromEnvironment();
    info.timeZone = TimeZoneName();
    return info;
}

}  // namespace rt
