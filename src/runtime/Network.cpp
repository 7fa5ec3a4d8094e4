#include "runtime/Network.hpp"

#include <ifaddrs.h>
#include <net/if.h>

namespace rt {

bool Network::internetReachable() const {
    if (forcedOffline_) return false;
    if (forcedOnline_) return true;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
        const unsigned flags = a->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

}  // namespace rt
