#include "bridge/bridge_host.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/text/ascii.h"
#include "platform/core/process_wide.h"

namespace bridge {

namespace {
BridgeHost& Slot() {
  static auto* slot = new BridgeHost();
  static platform::ResetOnUse reset;
  reset.Use([] { BridgeHosts::Reset(); });
  return *slot;
}
}  // namespace

void BridgeHosts::Install(BridgeHost host) {
  Slot() = std::move(host);
}
const BridgeHost& BridgeHosts::Get() {
  return Slot();
}

std::optional<std::string> BridgeHosts::Bind(TextAction action) {
  if (!Slot().bindCallBack) return std::nullopt;
  return Slot().bindCallBack(std::move(action));
}

platform::Component* BridgeHosts::Host() {
  return Slot().host ? Slot().host() : nullptr;
}

std::int64_t BridgeHosts::NowMs() {
  if (Slot().nowMs) return Slot().nowMs();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace bridge

namespace bridge {

std::string ChooseShareText(const std::vector<ShareContentEntry>& entries, const std::string& countryCode,
                            const std::string& defaultText) {
  std::string chosen = defaultText;
  for (const auto& e : entries) {
    if (e.CountryCode != countryCode) continue;
    if (platform::text::IsBlank(e.content)) continue;
    chosen = e.content;
  }
  return chosen;
}

std::string BarSafe(std::string json) {
  std::string out;
  out.reserve(json.size());
  for (char c : json) {
    if (c == '|')
      out += "\\u007c";
    else
      out += c;
  }
  return out;
}

std::optional<std::string> BridgeHosts::PrepareShare() {
  const BridgeHost& h = Slot();
  std::optional<std::string> code = h.inviteCode ? h.inviteCode() : std::nullopt;
  if (!code) {
    platform::Log::Error("Invite: no login state, nothing shared");
    return std::nullopt;
  }
  ShareConfig* share = h.shareConfig ? h.shareConfig() : nullptr;
  if (!share) {
    platform::Log::Error("Invite: no share settings, nothing shared");
    return std::nullopt;
  }
  share->inviteCode = *code;
  share->ShareContent =
      ChooseShareText(h.shareContents ? h.shareContents() : std::vector<ShareContentEntry>{},
                      h.countryCode ? h.countryCode() : std::string(), share->ShareContentDefault);
  nlohmann::ordered_json j;
  j["OneLinkId_Android"] = share->OneLinkId_Android;
  j["OneLinkId"] = share->OneLinkId;
  j["ShareContentDefault"] = share->ShareContentDefault;
  j["ShareContent"] = share->ShareContent;
  j["inviteCode"] = share->inviteCode;
  return BarSafe(j.dump());
}

}  // namespace bridge
