#pragma once
// Network reachability as the engine reports it: not reachable, by carrier data network or by local
// area network. Read from the machine's interfaces (an interface that is up, running, not loopback
// and not a virtual bridge, with a routable address); a setting or a test may override it, and tests
// may inject the interface list.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

std::string_view ReachabilityName(NetworkReachability value);

struct NetInterface {
  std::string name{};
  bool up = false;
  bool running = false;
  bool loopback = false;
  // A routable address: IPv4 other than 169.254/16, or IPv6 other than link-local.
  bool hasAddress = false;
};

class Network {
 public:
  // The override when set, else the classification of the current interfaces. The machine's own
  // interfaces are read at most once a second.
  static NetworkReachability Reachability();

  static void SetOverride(std::optional<NetworkReachability> value);
  static std::optional<NetworkReachability> Override();

  // Replaces the machine's interfaces by a source (read at every call); an empty function restores
  // the machine's.
  static void SetInterfaceSource(std::function<std::vector<NetInterface>()> source);

  // Local area beats carrier: a phone on Wi-Fi reports the local network.
  static NetworkReachability Classify(const std::vector<NetInterface>& interfaces);
  static std::vector<NetInterface> MachineInterfaces();
};

}  // namespace platform
