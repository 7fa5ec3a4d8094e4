#include "runtime/Network.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace rt {

#ifdef __EMSCRIPTEN__
// The browser knows whether it is connected; outside a page (a test runner) the network is taken
// as there.
EM_JS(int, BrowserOnline, (), { return typeof navigator === "undefined" || navigator.onLine !== false ? 1 : 0; });
#endif

bool Network::internetReachable() const {
    if (forcedOffline_) return false;
    if (forcedOnline_) return true;
#ifdef __EMSCRIPTEN__
    return BrowserOnline() != 0;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
        const unsigned flags = a->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
#endif
}

}  // namespace rt
