/*
 * Asks the affiliate service which campaigns may be shown and turns its reply into one LazadaBean.
 * RatRequest builds the ordered parameters, signs them, appends the signature and starts
 * RequestTask. That task waits for the HTTP reply and hands its text to BeanOfReply, which joins
 * the first usable eligible campaign with the links in the campaign table. The table is shared
 * state: it supplies the ids for the request and the links for the answer, so both ends must see
 * the same campaigns.
 */
#include "reward/extensions/malls/lottery/affiliate_ad_client.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/core/task.h"
#include "platform/data/date_time.h"
#include "platform/data/resources.h"
#include "platform/net/http.h"
#include "platform/net/http_task.h"
#include "platform/text/guid.h"
#include "platform/text/hash.h"
#include "platform/text/url.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/malls/lottery/affiliate_protocol.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "AffiliateAdClient: ";
// Removed from the GUID to make the event id.
constexpr std::string_view kGuidSeparator = "-";

// `data` is optional so that a reply without it can be told from one with an empty campaign list;
// neither gives an advertisement.
struct AffiliateReply {
  std::string code;
  std::optional<AffiliateCampaignResult> data;
  BG_RECORD(AffiliateReply, (code, affiliate::kCodeKey), (data, affiliate::kDataKey))
};

// No value means not loaded yet; an empty vector means loaded and found empty or unreadable.
struct CampaignTable {
  std::optional<std::vector<AffiliateCampaign>> campaigns;
};

CampaignTable& Table() {
  static CampaignTable table;
  static platform::ResetOnUse reset;
  // The reset drops the table, so the next Campaigns call reads the asset again, also after
  // SetCampaigns.
  reset.Use([] { Table().campaigns.reset(); });
  return table;
}

std::string ReplacedAll(std::string text, std::string_view find, std::string_view with) {
  // An empty search text matches at every position, so the loop below would never end.
  if (find.empty()) return text;
  std::size_t at = 0;
  while ((at = text.find(find, at)) != std::string::npos) {
    text.replace(at, find.size(), with);
    // Continues behind the inserted text, so a replacement that contains the search text is not
    // replaced again: "a" to "aa" turns "aba" into "aabaa".
    at += with.size();
  }
  return text;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Keys whose values log lines keep to their first characters.
bool IsPrivate(std::string_view key) {
  return key == affiliate::kAppKeyKey || key == affiliate::kGaidKey || key == affiliate::kSignKey;
}

// Joins the pairs in the given order, so the value "a&b" under "country" becomes "country=a%26b".
// Empty values stay in the query. With `forLog` the private values are masked; that text is for
// log lines and cannot serve as a request.
std::string Query(const Pairs& pairs, bool forLog) {
  std::string query;
  for (const auto& [key, value] : pairs) {
    if (!query.empty()) query += affiliate::kParamSeparator;
    const std::string shown =
        forLog && IsPrivate(key) ? AffiliateAdClient::Masked(value) : platform::text::EscapeUrl(value);
    query += platform::text::EscapeUrl(key) + std::string(affiliate::kPairSeparator) + shown;
  }
  return query;
}

// Adds the question mark itself, so the endpoint must not bring a query of its own.
std::string Address(const std::string& endpoint, const std::string& query) {
  return endpoint + "?" + query;
}

// The ids as a JSON array in table order, for example ["c1","c2"]. Its brackets and quotes are
// escaped later by Query, while the signature takes them raw.
std::string CampaignIds() {
  std::vector<std::string> ids;
  for (const AffiliateCampaign& campaign : AffiliateAdClient::Campaigns()) ids.push_back(campaign.campaignId);
  return platform::json::Write(ids);
}

// The first match wins if an id occurs twice. The pointer leads into the shared table and is valid
// only until the table is replaced or reset, so callers copy what they need at once.
const AffiliateCampaign* FindCampaign(const std::string& id) {
  for (const AffiliateCampaign& campaign : AffiliateAdClient::Campaigns()) {
    if (campaign.campaignId == id) return &campaign;
  }
  return nullptr;
}

// Every way out without a campaign returns a default bean, whose `show` is false. The order of the
// reply decides, not that of the table: if A and B are eligible but only B is in the table, B is
// chosen.
LazadaBean BeanOfReply(const std::string& text, const std::string& successCode) {
  std::string error;
  AffiliateReply reply;
  if (!platform::json::ReadInto(text, reply, &error)) {
    platform::Log::Info(std::string(kLogPrefix) + "reply unreadable: " + error);
    return {};
  }
  if (reply.code != successCode) {
    platform::Log::Info(std::string(kLogPrefix) + "answered code " + reply.code);
    return {};
  }
  if (!reply.data) return {};
  for (const AffiliateCampaignItem& item : reply.data->campaigns) {
    if (!item.eligible) continue;
    const AffiliateCampaign* campaign = FindCampaign(item.campaignId);
    if (!campaign) {
      platform::Log::Warning(std::string(kLogPrefix) + "eligible campaign " + item.campaignId +
                             " is not in the table");
      continue;
    }
    LazadaBean bean;
    bean.show = true;
    bean.token = reply.data->token;
    // A fresh id is made for each chosen campaign; it later goes into the tracking macro together
    // with the token.
    bean.eventId = ReplacedAll(platform::text::NewGuid(true), kGuidSeparator, LoginConfig::kCommonDefault);
    bean.campaignId = item.campaignId;
    bean.campaignType = campaign->campaignType;
    bean.deeplink = campaign->deeplink;
    bean.clickUrl = campaign->clickUrl;
    bean.impressionTrackingUrl = campaign->impressionTrackingUrl;
    bean.clickTrackingUrl = campaign->clickTrackingUrl;
    platform::Log::Info(std::string(kLogPrefix) + "campaign " + bean.campaignId + " token " +
                        AffiliateAdClient::Masked(bean.token));
    return bean;
  }
  platform::Log::Info(std::string(kLogPrefix) + "no eligible campaign");
  return {};
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references to the caller's request, configuration or callback could dangle after the wait. Each
// path calls `finish` once.
platform::Task RequestTask(platform::HttpRequest request, std::string loggedAddress, AffiliateConfig config,
                           AffiliateAdClient::Finish finish) {
  platform::HttpHandle handle = platform::Http::Current().Send(std::move(request));
  co_await platform::WaitFor(handle);
  const platform::HttpReply& reply = handle.Reply();
  if (reply.error || reply.status != 200) {
    platform::Log::Info(std::string(kLogPrefix) + "GET " + loggedAddress +
                        " error=" + reply.error.value_or("") + " status=" + std::to_string(reply.status));
    finish(LazadaBean{});
    co_return;
  }
  // The configured replacement works on the raw text before the JSON is parsed; an empty
  // `replyFind` leaves the text as it came.
  const std::string text = ReplacedAll(reply.Text(), config.replyFind, config.replyReplace);
  // Only the size is logged, since the reply's text contains the token.
  platform::Log::Info(std::string(kLogPrefix) + "GET " + loggedAddress +
                      " reply=" + std::to_string(text.size()) + "B status=" + std::to_string(reply.status));
  finish(BeanOfReply(text, config.successCode));
}

}  // namespace

void AffiliateAdClient::RatRequest(const std::string& gaid, const std::string& countryCode, Finish finish) {
  // An empty callback becomes one that does nothing, so the later calls need no check; calling an
  // empty std::function would throw.
  if (!finish) finish = [](const LazadaBean&) {};
  const AffiliateConfig& config = SDKConfig::Instance().affiliate;
  if (config.endpoint.empty()) {
    platform::Log::Warning(std::string(kLogPrefix) + "no endpoint set");
    finish(LazadaBean{});
    return;
  }
  Pairs pairs;
  pairs.emplace_back(affiliate::kAppKeyKey, config.appKey);
  pairs.emplace_back(affiliate::kTimestampKey,
                     std::to_string(platform::DateTime::UtcNow().ToUnixMilliseconds()));
  // The configured parameters have fixed places in the query, the first before the country and the
  // second before the advertising id. With one entry only the first place is filled, with none
  // neither is.
  if (config.fixedParams.size() > 0)
    pairs.emplace_back(config.fixedParams[0].key, config.fixedParams[0].value);
  pairs.emplace_back(affiliate::kCountryKey, countryCode);
  if (config.fixedParams.size() > 1)
    pairs.emplace_back(config.fixedParams[1].key, config.fixedParams[1].value);
  pairs.emplace_back(affiliate::kGaidKey, gaid);
  pairs.emplace_back(affiliate::kCampaignIdsKey, CampaignIds());
  // Copied before the signature is appended, so the signature does not cover itself. The map also
  // sorts the keys for signing, while `pairs` keeps the order of the query.
  const Params params(pairs.begin(), pairs.end());
  pairs.emplace_back(affiliate::kSignKey, SignQuery(params, config.appSecret, config.apiPath));

  platform::HttpRequest request =
      platform::HttpRequest::Get(Address(config.endpoint, Query(pairs, false)), kTimeoutSeconds);
  if (!config.headerName.empty()) request.Header(config.headerName, config.headerValue);
  // The address carries the application key: it goes to no other host.
  request.redirects = platform::HttpRedirects::SameHost;
  const std::string logged = Address(config.endpoint, Query(pairs, true));
  // Without a request host the task is dropped unstarted, so `finish` is still ours to call.
  const Finish unsent = finish;
  if (!frame::StartRequest(RequestTask(std::move(request), logged, config, std::move(finish)), kLogPrefix))
    unsent(LazadaBean{});
}

std::string AffiliateAdClient::SignQuery(const Params& params, std::string_view secret,
                                         std::string_view apiPath) {
  // With path "/p" and the parameters b=2, a=1 and an empty c, the signed text is "/pa1b2".
  // Without the path in front, or in another order, the digest would differ.
  std::string signedText(apiPath);
  for (const auto& [key, value] : params) {
    if (key.empty() || value.empty()) continue;
    signedText += key;
    signedText += value;
  }
  const std::optional<std::array<std::uint8_t, 32>> digest = platform::text::HmacSha256(secret, signedText);
  // Without a digest the signature is an empty text.
  if (!digest) return {};
  return platform::text::ToHex(*digest, true);
}

const std::vector<AffiliateCampaign>& AffiliateAdClient::Campaigns() {
  CampaignTable& table = Table();
  if (!table.campaigns) {
    // The table counts as loaded before the asset is read, so a missing or unreadable asset is
    // logged once and not tried again on each call.
    table.campaigns.emplace();
    std::optional<platform::json::Value> asset = platform::Resources::LoadJson(kCampaignsResource);
    if (!asset || !platform::json::FromValue(*asset, *table.campaigns)) {
      platform::Log::Error(std::string(kLogPrefix) +
                           "campaign table missing: " + std::string(kCampaignsResource));
      // Drops whatever entries a failed conversion may have left, so the table is either complete
      // or empty.
      table.campaigns->clear();
    }
  }
  return *table.campaigns;
}

void AffiliateAdClient::SetCampaigns(std::vector<AffiliateCampaign> campaigns) {
  Table().campaigns = std::move(campaigns);
}

std::string AffiliateAdClient::Masked(std::string_view value) {
  // A shorter value is shown whole: "abcdef" gives "abcd...(6)" and "abc" gives "abc...(3)".
  return std::string(value.substr(0, 4)) + "...(" + std::to_string(value.size()) + ")";
}

}  // namespace reward
