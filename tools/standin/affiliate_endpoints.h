#pragma once
// The affiliate shopping service's campaign interface and its tracking links, which lie outside
// the reward servers. State member "affiliate":
//   {"apiPath": the interface's path after /shop, "appKey", "appSecret", "successCode", "token",
//    "campaigns": [{campaign_id, campaign_name, eligible}...], "replies": [reply...]}
//   GET /shop<apiPath>?...  The query is decoded; `sign` must be the upper-case hex HMAC-SHA256,
//                           keyed with the secret, of the path followed by every other parameter's
//                           key and value in ordinal key order (empty keys or values left out), and
//                           app_key the seeded one. A mismatch, a missing parameter or the reward
//                           servers' header answers a non-success code. Otherwise the next scripted
//                           reply (a JSON body), else {code: successCode, data: {campaigns, token}}.
//   GET /track/...          any tracking ping: 200 "ok" (the request record keeps it).
#include <string_view>

#include "standin/backend.h"

namespace standin {

inline constexpr std::string_view kAffiliateSignatureCode = "IncompleteSignature";
inline constexpr std::string_view kAffiliateParameterCode = "MissingParameter";
inline constexpr std::string_view kAffiliateHeaderCode = "Forbidden";

// The signature the service expects of these decoded parameters (`sign` itself left out).
std::string AffiliateSignature(const std::vector<std::pair<std::string, std::string>>& params,
                               std::string_view secret, std::string_view apiPath);

void InstallAffiliateEndpoints(Backend& backend);

}  // namespace standin
