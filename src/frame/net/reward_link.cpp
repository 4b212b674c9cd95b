/*
 * Keeps the installed link in one static store and calls its members afresh on each query, so
 * answers follow the reward layer's current state. An unset member yields false, nullopt, an empty
 * text or null.
 */
#include "frame/net/reward_link.h"

namespace frame {

namespace {
RewardLink& LinkStore() {
  static RewardLink link;
  return link;
}
}  // namespace

// Replaces the whole link: members left empty in the new one do not keep their earlier functions.
void RewardLinks::Install(RewardLink link) {
  LinkStore() = std::move(link);
}
const RewardLink& RewardLinks::Get() {
  return LinkStore();
}
bool RewardLinks::HasLoginInfo() {
  return LinkStore().hasLoginInfo && LinkStore().hasLoginInfo();
}
std::optional<std::string> RewardLinks::AdHeader() {
  return LinkStore().adHeader ? LinkStore().adHeader() : std::nullopt;
}
std::string RewardLinks::ServerHost() {
  return LinkStore().serverHost ? LinkStore().serverHost() : std::string();
}
bool RewardLinks::VerboseLog() {
  return LinkStore().verboseLog && LinkStore().verboseLog();
}
platform::Component* RewardLinks::RequestHost() {
  return LinkStore().requestHost ? LinkStore().requestHost() : nullptr;
}

}  // namespace frame
