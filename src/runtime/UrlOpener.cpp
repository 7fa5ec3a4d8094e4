#include "runtime/UrlOpener.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;
#endif

#include <cctype>

namespace rt {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Characters an address may carry: printable ASCII without space, quotes, angle brackets,
// backslash or backquote, so no program that reads it can take it for more than one address.
bool AddressCharacter(char c) {
    if (c <= ' ' || c > '~') return false;
    switch (c) {
        case '"': case '\'': case '<': case '>': case '\\': case '`': return false;
        default: return true;
    }
}

}  // namespace

UrlOpener::UrlOpener() : opener_(&UrlOpener::OpenWithDesktop) {}

bool UrlOpener::IsWebAddress(std::string_view address) {
    if (address.empty() || address.size() > kMaxAddressLength) return false;
    std::string_view rest;
    if (StartsWithNoCase(address, "https://"))
        rest = address.substr(8);
    else if (StartsWithNoCase(address, "http://"))
        rest = address.substr(7);
    else
        return false;
    for (const char c : address)
        if (!AddressCharacter(c)) return false;
    // The host: up to the first "/", "?" or "#"; it must not be empty.
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool UrlOpener::openURL(std::string_view address) {
    if (!IsWebAddress(address) || !opener_) return false;
    return opener_(std::string(address));
}

#ifdef __EMSCRIPTEN__
// In the browser the page opens the address in a new tab, which cannot reach back to the game
// (so whether a blocker stopped the tab cannot be told either). Outside a page there is no tab.
EM_JS(int, OpenInNewTab, (const char* address), {
    if (typeof window === "undefined") return 0;
    window.open(UTF8ToString(address), "_blank", "noopener");
    return 1;
});

bool UrlOpener::OpenWithDesktop(const std::string& address) { return OpenInNewTab(address.c_str()) != 0; }
#else
bool UrlOpener::OpenWithDesktop(const std::string& address) {
    // The address is one argument of its own: no shell ever reads it.
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // xdg-open may wait for the browser; the frame loop must not, so a helper thread reaps it.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
#endif

}  // namespace rt
