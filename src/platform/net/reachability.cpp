/*
 * Works out how the machine is connected, answering from an override, an injected interface list
 * or the machine's own interfaces, in that order. MachineInterfaces gathers the list and Classify
 * reduces it to one value. One static state holds the override, the source and a short-lived
 * cached answer; nothing here locks it, so calls belong on one thread.
 */
#include "platform/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <chrono>

namespace platform {
namespace {

struct ReachabilityState {
  std::optional<NetworkReachability> override;
  std::function<std::vector<NetInterface>()> source;
  std::optional<NetworkReachability> cached;
  std::chrono::steady_clock::time_point cachedAt;
};

ReachabilityState& State() {
  static ReachabilityState state;
  return state;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  // substr clips at the end, so a name shorter than the prefix compares unequal.
  return s.substr(0, prefix.size()) == prefix;
}

bool AnyPrefix(std::string_view name, std::initializer_list<std::string_view> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](std::string_view p) { return StartsWith(name, p); });
}

// Mobile modems on Linux (ModemManager, Qualcomm, MediaTek, PPP dial-up).
bool IsCarrier(std::string_view name) {
  return AnyPrefix(name, {"wwan", "wwp", "wws", "rmnet", "ccmni", "ppp"});
}

// Bridges and pseudo-devices carry an address without reaching anything outside the machine.
bool IsVirtual(std::string_view name) {
  return AnyPrefix(name,
                   {"docker", "veth", "virbr", "br-", "lxc", "lxd", "vmnet", "vboxnet", "ifb", "dummy"});
}

}  // namespace

std::string_view ReachabilityName(NetworkReachability value) {
  switch (value) {
    case NetworkReachability::NotReachable:
      return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
  }
  return "NotReachable";
}

NetworkReachability Network::Classify(const std::vector<NetInterface>& interfaces) {
  bool carrier = false;
  for (const NetInterface& i : interfaces) {
    // One failed test drops the interface: a docker0 that is up and has an address still counts
    // for nothing.
    if (!i.up || !i.running || i.loopback || !i.hasAddress || IsVirtual(i.name)) continue;
    // The first usable interface that is no modem settles the answer; a modem just sets a flag, as
    // a later entry may still win.
    if (!IsCarrier(i.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
    carrier = true;
  }
  return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

std::vector<NetInterface> Network::MachineInterfaces() {
  std::vector<NetInterface> out;
  ifaddrs* list = nullptr;
  // On failure the empty list classifies as NotReachable.
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_name) continue;
    // getifaddrs gives one entry per address, so entries of the same name are merged: eth0 with an
    // IPv4 and an IPv6 address ends as one element.
    auto it =
        std::find_if(out.begin(), out.end(), [&](const NetInterface& i) { return i.name == a->ifa_name; });
    if (it == out.end()) {
      out.push_back({a->ifa_name, false, false, false, false});
      it = out.end() - 1;
    }
    it->up = it->up || (a->ifa_flags & IFF_UP);
    it->running = it->running || (a->ifa_flags & IFF_RUNNING);
    it->loopback = it->loopback || (a->ifa_flags & IFF_LOOPBACK);
    if (!a->ifa_addr) continue;
    if (a->ifa_addr->sa_family == AF_INET) {
      const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
      std::uint32_t host = ntohl(in->sin_addr.s_addr);
      if ((host >> 16) != 0xA9FE && host != 0) it->hasAddress = true;
    } else if (a->ifa_addr->sa_family == AF_INET6) {
      const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
      const unsigned char* b = in6->sin6_addr.s6_addr;
      // The fe80::/10 prefix fixes ten bits, 0xFE and the top two of the next byte, so fe80 to
      // febf match.
      bool linkLocal = b[0] == 0xFE && (b[1] & 0xC0) == 0x80;
      if (!linkLocal && !IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr)) it->hasAddress = true;
    }
  }
  freeifaddrs(list);
  return out;
}

NetworkReachability Network::Reachability() {
  ReachabilityState& s = State();
  if (s.override) return *s.override;
  if (s.source) return Classify(s.source());
  auto now = std::chrono::steady_clock::now();
  if (!s.cached || now - s.cachedAt > std::chrono::seconds(1)) {
    s.cached = Classify(MachineInterfaces());
    s.cachedAt = now;
  }
  return *s.cached;
}

void Network::SetOverride(std::optional<NetworkReachability> value) {
  State().override = value;
}

std::optional<NetworkReachability> Network::Override() {
  return State().override;
}

void Network::SetInterfaceSource(std::function<std::vector<NetInterface>()> source) {
  State().source = std::move(source);
  // Without this, going back to the machine's interfaces could return an answer up to a second
  // old.
  State().cached.reset();
}

}  // namespace platform
