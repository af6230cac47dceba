/*
 * Walks the operating system's interface list and settles on the first entry that is up, running,
 * not loopback and has an IPv4 or IPv6 address; a failed query counts as not reachable.
 */
#include "engine/ads/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

const char* ToString(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  return "?";
}

NetworkReachability CurrentNetworkReachability() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  NetworkReachability result = NetworkReachability::NotReachable;
  for (const ifaddrs* i = list; i; i = i->ifa_next) {
    // An entry may carry no address, so the null test has to come before sa_family is read.
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING))
      continue;
    const int family = i->ifa_addr->sa_family;
    if (family == AF_INET || family == AF_INET6) {
      result = NetworkReachability::ViaLocalAreaNetwork;
      break;
    }
  }
  // The loop breaks instead of returning, so the list is freed on both outcomes.
  freeifaddrs(list);
  return result;
}

}  // namespace engine
