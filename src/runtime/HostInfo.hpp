#pragma once
// What the machine says about itself, for the context of analytics calls.
#include <string>

namespace rt {

struct HostInfo {
    std::string osName;     // "Linux"
    std::string osVersion;  // the kernel release
    std::string locale;     // "en-US", from LC_ALL, LC_MESSAGES or LANG; "en-US" when none is set
    std::string timeZone;   // an IANA name ("Europe/Berlin") from TZ or the system's setting; "UTC" when unknown
};

HostInfo ReadHostInfo();

}  // namespace rt
