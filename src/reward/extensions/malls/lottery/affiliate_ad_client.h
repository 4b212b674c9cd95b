#pragma once
// The affiliate shopping service's coupon campaigns: one signed GET asks which of the
// application's campaigns this device may show in the player's country, and the first eligible
// one becomes the phone lottery's coupon advertisement.
//
// - The query's keys and values are percent-escaped; the signature (SignQuery) covers the raw
//   values, so a campaign list or country code with reserved characters cannot bend the query.
// - The service's settings are the configuration asset's `affiliate` record; its secret only
//   keys the signature. Log lines show the advertising id, the application key, the signature
//   and the token as their first four characters and length.
// - `finish` runs exactly once per call, in the frame the answer is handled: `show` true with the
//   chosen campaign, else `show` false (no request host or endpoint, transport failure, a status
//   other than 200, a reply that is not JSON, another code than the success code, nothing eligible).
//   An eligible campaign id that the table does not hold is passed over.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/json.h"
#include "reward/extensions/malls/lottery/lucky_draw_records.h"

namespace reward {

// One of the application's campaigns at the service.
struct AffiliateCampaign {
  std::string campaignId;
  std::string campaignType;
  std::string deeplink;
  std::string clickUrl;
  std::string impressionTrackingUrl;
  std::string clickTrackingUrl;
  BG_RECORD(AffiliateCampaign, campaignId, campaignType, deeplink, clickUrl, impressionTrackingUrl,
            clickTrackingUrl)
};

struct AffiliateCampaignItem {
  std::string campaignId;
  std::string campaignName;
  bool eligible = false;
  BG_RECORD(AffiliateCampaignItem, (campaignId, "campaign_id"), (campaignName, "campaign_name"), eligible)
};

struct AffiliateCampaignResult {
  std::vector<AffiliateCampaignItem> campaigns;
  std::string token;
  BG_RECORD(AffiliateCampaignResult, campaigns, token)
};

class AffiliateAdClient {
 public:
  using Finish = std::function<void(const LazadaBean&)>;
  using Params = std::map<std::string, std::string>;

  static constexpr std::string_view kCampaignsResource = "config/AffiliateCampaigns";
  static constexpr double kTimeoutSeconds = 30;

  static void RatRequest(const std::string& gaid, const std::string& countryCode, Finish finish);

  // Upper-case hex of HMAC-SHA256 keyed with `secret` over `apiPath` followed by every key and
  // value, in ordinal key order, of the parameters whose key and value are both non-empty.
  static std::string SignQuery(const Params& params, std::string_view secret, std::string_view apiPath);

  // The campaign table in its asset's order, loaded on first use.
  static const std::vector<AffiliateCampaign>& Campaigns();
  // Replaces the table until the process state is reset (tests, and a program whose tracking
  // host differs from the asset's).
  static void SetCampaigns(std::vector<AffiliateCampaign> campaigns);

  // A value as log lines show it: its first four characters and its length.
  static std::string Masked(std::string_view value);
};

}  // namespace reward
