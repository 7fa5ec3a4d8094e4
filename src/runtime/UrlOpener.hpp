#pragma once
// Opens a web address in the user's browser through the desktop. Only plain http and https
// addresses are ever opened; the opener that does it can be replaced (tests count the addresses
// instead of starting a browser).
#include <functional>
#include <string>
#include <string_view>

namespace rt {

class UrlOpener {
public:
    // Hands a checked address to the desktop; true when the hand-over started.
    using Opener = std::function<bool(const std::string& address)>;

    UrlOpener();

    // An http:// or https:// address with a host, of printable characters without spaces or
    // quotes, at most kMaxAddressLength long.
    static constexpr size_t kMaxAddressLength = 2048;
    static bool IsWebAddress(std::string_view address);

    // Opens `address` in the browser; false (and nothing opened) when it is not a web address or
    // the desktop could not be asked.
    bool openURL(std::string_view address);
    void setOpener(Opener opener) { opener_ = std::move(opener); }

    // The desktop's own opener: runs `xdg-open <address>` as a child process (no shell) and
    // reaps it in the background.
    static bool OpenWithDesktop(const std::string& address);

private:
    Opener opener_;
};

}  // namespace rt
