#pragma once
// Whether this device can reach a network at all, and how. Ad services ask before they load;
// the answer is a snapshot of the network interfaces, not a connection test.

namespace engine {

enum class NetworkReachability {
  NotReachable,
  ViaCarrierDataNetwork,  // phones on mobile data; desktops never report it
  ViaLocalAreaNetwork,    // an interface other than loopback is up with an address
};

const char* ToString(NetworkReachability reachability);

// Reads the interfaces of this machine now.
NetworkReachability CurrentNetworkReachability();

}  // namespace engine
