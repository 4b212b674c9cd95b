/*
 * Supplies the clock and the invite data that both sides of the bridge use. PrepareShare takes the
 * login's invite code and the share settings through the ports, has ChooseShareText pick the
 * country's text, stores both in the settings record, and returns that record as JSON passed
 * through BarSafe.
 */
#include "bridge/bridge_host.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "bridge/ports.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/text/ascii.h"

namespace bridge {

std::int64_t BridgeHosts::NowMs() {
  if (ports::NowMs.IsSet()) return ports::NowMs();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace bridge

namespace bridge {

std::string ChooseShareText(const std::vector<ShareContentEntry>& entries, const std::string& countryCode,
                            const std::string& defaultText) {
  // Starts from the default and overwrites it on each match: for country "PH", the entries "A", "
  // " and "B" give "B", since a blank one is skipped and the later text wins.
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
    // In JSON a bar can occur only inside a string, so the escape leaves the structure intact and
    // a parser reads the same character back.
    if (c == '|')
      out += "\\u007c";
    else
      out += c;
  }
  return out;
}

std::optional<std::string> BridgeHosts::PrepareShare() {
  std::optional<std::string> code = ports::InviteCode();
  if (!code) {
    platform::Log::Error("Invite: no login state, nothing shared");
    return std::nullopt;
  }
  ShareConfig* share = ports::ShareSettings();
  if (!share) {
    platform::Log::Error("Invite: no share settings, nothing shared");
    return std::nullopt;
  }
  // Written through the port's pointer, so the record keeps these values after the call; both
  // checks come first so that a refused invite changes nothing.
  share->inviteCode = *code;
  share->ShareContent =
      ChooseShareText(ports::ShareContents(), ports::CountryCode(), share->ShareContentDefault);
  nlohmann::ordered_json j;
  j["OneLinkId_Android"] = share->OneLinkId_Android;
  j["OneLinkId"] = share->OneLinkId;
  j["ShareContentDefault"] = share->ShareContentDefault;
  j["ShareContent"] = share->ShareContent;
  j["inviteCode"] = share->inviteCode;
  return BarSafe(j.dump());
}

}  // namespace bridge
