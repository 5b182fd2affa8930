#pragma once

#include <optional>
#include <string_view>

namespace engine {

// How the device can reach the network, in the terms the game asks in.
enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Whether the network can be reached: a real check of the machine's interfaces, unless forced
// by SetForced or by the environment variable GRINDLEBY_NETWORK=on|off (SetForced wins).
class NetworkReachability {
 public:
  static constexpr std::string_view kEnvironmentVariable = "GRINDLEBY_NETWORK";

  static Reachability Get();
  static bool IsReachable() { return Get() != Reachability::NotReachable; }

  // Forces the answer on (true) or off (false); std::nullopt goes back to the environment
  // variable, then the real check.
  static void SetForced(std::optional<bool> reachable);
  // The forcing in effect now, from SetForced or the environment; empty when not forced.
  static std::optional<bool> Forced();

  // The real check: some interface other than loopback is up and running with an address
  // that is not link-local.
  static Reachability Probe();
};

}  // namespace engine
