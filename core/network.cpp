/*
 * Walks the kernel's interface list from getifaddrs and reports online as soon as one interface is
 * up, not loopback, and has an IPv4 or IPv6 address.
 */
#include "core/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace kavorin {

bool IsInternetConnected() {
    ifaddrs* list = nullptr;
    // A failed query counts as offline.
    if (::getifaddrs(&list) != 0) return false;
    bool connected = false;
    // The `!connected` test stops the walk at the first match, so later entries cannot reset it.
    for (const ifaddrs* it = list; it != nullptr && !connected; it = it->ifa_next) {
        // Entries without an address, such as some tunnels, cannot count.
        if (it->ifa_addr == nullptr) continue;
        const bool up = (it->ifa_flags & IFF_UP) != 0;
        const bool loopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
        const int family = it->ifa_addr->sa_family;
        connected = up && !loopback && (family == AF_INET || family == AF_INET6);
    }
    ::freeifaddrs(list);
    return connected;
}

}  // namespace kavorin
