#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/backends/desktop/http/curl_http_client.h"

namespace platform {

NetworkReachability DesktopNetworkReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool found = false;
    for (ifaddrs* it = list; it != nullptr && !found; it = it->ifa_next) {
        if (it->ifa_addr == nullptr) continue;
        int family = it->ifa_addr->sa_family;
        unsigned flags = it->ifa_flags;
        found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    // A desktop cannot tell a phone tether from a cable; any link counts as a local network.
    return found ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace platform
