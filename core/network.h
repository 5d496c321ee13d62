#pragma once
// Whether the machine is online, asked locally without contacting any server.

namespace kavorin {

// True when a network interface other than loopback is up and has an address.
bool IsInternetConnected();

}  // namespace kavorin
