#pragma once
// The affiliate shopping service's interface as the coupon client uses it, shared with the
// stand-in back-end: the query's keys, the reply's members and the separators.
#include <string_view>

namespace reward::affiliate {

inline constexpr std::string_view kAppKeyKey = "app_key";
inline constexpr std::string_view kTimestampKey = "timestamp";
inline constexpr std::string_view kCountryKey = "country";
inline constexpr std::string_view kGaidKey = "gaid";
inline constexpr std::string_view kCampaignIdsKey = "campaign_ids";
inline constexpr std::string_view kSignKey = "sign";

inline constexpr std::string_view kPairSeparator = "=";
inline constexpr std::string_view kParamSeparator = "&";

// The reply: {kCodeKey: text, kDataKey: {kCampaignsKey: [{kCampaignIdKey, kCampaignNameKey,
// kEligibleKey}], kTokenKey: text}}.
inline constexpr std::string_view kCodeKey = "code";
inline constexpr std::string_view kDataKey = "data";
inline constexpr std::string_view kCampaignsKey = "campaigns";
inline constexpr std::string_view kTokenKey = "token";
inline constexpr std::string_view kCampaignIdKey = "campaign_id";
inline constexpr std::string_view kCampaignNameKey = "campaign_name";
inline constexpr std::string_view kEligibleKey = "eligible";

}  // namespace reward::affiliate
