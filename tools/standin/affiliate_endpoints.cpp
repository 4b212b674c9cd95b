#include "standin/affiliate_endpoints.h"

#include <algorithm>
#include <string>

#include "platform/text/hash.h"
#include "reward/extensions/malls/lottery/affiliate_protocol.h"

namespace standin {

namespace {

namespace affiliate = reward::affiliate;

nlohmann::json& Affiliate(State& state) {
  nlohmann::json& a = state["affiliate"];
  if (!a.is_object()) a = nlohmann::json::object();
  for (const char* key : {"apiPath", "appKey", "appSecret", "token"}) {
    if (!a[key].is_string()) a[key] = "";
  }
  if (!a["successCode"].is_string()) a["successCode"] = "0";
  for (const char* key : {"campaigns", "replies"}) {
    if (!a[key].is_array()) a[key] = nlohmann::json::array();
  }
  return a;
}

Reply Refused(std::string_view code, std::string message) {
  return Reply::Json(200, {{std::string(affiliate::kCodeKey), code}, {"message", std::move(message)}});
}

}  // namespace

std::string AffiliateSignature(const std::vector<std::pair<std::string, std::string>>& params,
                               std::string_view secret, std::string_view apiPath) {
  std::vector<std::pair<std::string, std::string>> sorted;
  for (const auto& param : params) {
    if (param.first != affiliate::kSignKey) sorted.push_back(param);
  }
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text(apiPath);
  for (const auto& [key, value] : sorted) {
    if (!key.empty() && !value.empty()) text += key + value;
  }
  const auto digest = platform::text::HmacSha256(secret, text);
  return digest ? platform::text::ToHex(*digest, true) : std::string();
}

void InstallAffiliateEndpoints(Backend& backend) {
  const std::string shop(Prefix(Service::Shop));
  backend.On("GET", shop + "/*", [shop](const Request& request, State& state) {
    nlohmann::json& a = Affiliate(state);
    if (request.path.substr(shop.size()) != a["apiPath"].get<std::string>())
      return Reply::Text(404, "not found");
    if (request.HeaderValue("X-Ad-Header")) return Refused(kAffiliateHeaderCode, "reward header sent");
    const std::optional<std::string> sign = request.Param(affiliate::kSignKey);
    const std::optional<std::string> appKey = request.Param(affiliate::kAppKeyKey);
    if (!sign || !appKey || !request.Param(affiliate::kTimestampKey)) {
      return Refused(kAffiliateParameterCode, "sign, app_key or timestamp missing");
    }
    if (*appKey != a["appKey"].get<std::string>() ||
        *sign != AffiliateSignature(request.params, a["appSecret"].get<std::string>(),
                                    a["apiPath"].get<std::string>())) {
      return Refused(kAffiliateSignatureCode, "the signature does not match");
    }
    if (!a["replies"].empty()) {
      nlohmann::json reply = a["replies"].front();
      a["replies"].erase(a["replies"].begin());
      return Reply::Json(200, reply);
    }
    return Reply::Json(200, {{std::string(affiliate::kCodeKey), a["successCode"]},
                             {std::string(affiliate::kDataKey),
                              {{std::string(affiliate::kCampaignsKey), a["campaigns"]},
                               {std::string(affiliate::kTokenKey), a["token"]}}}});
  });
  backend.On("GET", std::string(Prefix(Service::Track)) + "/*",
             [](const Request&, State&) { return Reply::Text(200, "ok"); });
}

}  // namespace standin
