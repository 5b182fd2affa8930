/*
 * Answers whether the machine has a usable network link, without sending any traffic. A query
 * takes the first answer it finds: the value forced in code, then the environment variable, then a
 * walk over the interfaces. The forced value is an atomic and the last reported bad value sits
 * behind a mutex, so several threads can ask at once.
 */
#include "engine/platform/NetworkReachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

// 0: not forced, 1: forced off, 2: forced on.
std::atomic<int> forcedSetting{0};

std::optional<bool> FromEnvironment() {
  const char* value = std::getenv(std::string(NetworkReachability::kEnvironmentVariable).c_str());
  std::string_view text = value != nullptr ? value : "";
  // A bad value is reported once while it stays, not on every query.
  static std::mutex mutex;
  static std::string lastReported;
  std::lock_guard lock(mutex);
  if (text.empty() || text == "on" || text == "off") {
    // Forgetting the last bad value lets it be reported again later: "maybe", "on", "maybe" logs
    // two warnings, while "maybe" twice in a row logs one.
    lastReported.clear();
    if (text.empty()) return std::nullopt;
    return text == "on";
  }
  if (lastReported != text) {
    lastReported = text;
    Log::Warning("[Network] Ignoring " + std::string(NetworkReachability::kEnvironmentVariable) + "=" +
                 lastReported + " (expected on or off); checking the interfaces");
  }
  return std::nullopt;
}

bool IsRoutableAddress(const sockaddr* address) {
  if (address == nullptr) return false;
  if (address->sa_family == AF_INET) {
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
    std::uint32_t host = ntohl(ipv4->sin_addr.s_addr);
    bool loopback = (host >> 24) == 127;
    bool linkLocal = (host >> 16) == 0xA9FEu;  // 169.254.0.0/16
    return !loopback && !linkLocal && host != 0;
  }
  if (address->sa_family == AF_INET6) {
    const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(address);
    const in6_addr& bytes = ipv6->sin6_addr;
    return !IN6_IS_ADDR_LOOPBACK(&bytes) && !IN6_IS_ADDR_LINKLOCAL(&bytes) && !IN6_IS_ADDR_UNSPECIFIED(&bytes);
  }
  return false;
}

}  // namespace

void NetworkReachability::SetForced(std::optional<bool> reachable) {
  forcedSetting.store(reachable ? (*reachable ? 2 : 1) : 0);
}

std::optional<bool> NetworkReachability::Forced() {
  // Loaded once, so the test and the result use the same value even if SetForced runs in between.
  int setting = forcedSetting.load();
  if (setting != 0) return setting == 2;
  return FromEnvironment();
}

Reachability NetworkReachability::Get() {
  if (std::optional<bool> forced = Forced()) {
    return *forced ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
  }
  return Probe();
}

Reachability NetworkReachability::Probe() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return Reachability::NotReachable;
  bool reachable = false;
  for (const ifaddrs* entry = interfaces; entry != nullptr && !reachable; entry = entry->ifa_next) {
    unsigned flags = entry->ifa_flags;
    // getifaddrs gives an entry per address, so one interface can appear several times; entries of
    // other families, or without an address, count as not routable in IsRoutableAddress.
    if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0) continue;
    reachable = IsRoutableAddress(entry->ifa_addr);
  }
  freeifaddrs(interfaces);
  // A desktop's links are all local-area ones; a carrier network is a phone's.
  return reachable ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
}

}  // namespace engine
