#pragma once
// The phone lottery against the in-process stand-in (lottery, affiliate service, tracking): the
// lottery's switch on, the malls' hooks installed, a row for the lottery's screen, the affiliate
// settings pointed at the stand-in with a secret of the test's own, a campaign table whose links
// go to the stand-in's tracking path, and a device that answers the advertising id and the macro
// as told and notes both calls in the trace.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/net/net_utils.h"
#include "platform/core/log.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/extension_fixture.h"
#include "reward/extensions/malls/install.h"
#include "reward/extensions/malls/lottery/affiliate_ad_client.h"
#include "standin/affiliate_endpoints.h"
#include "standin/lottery_endpoints.h"

namespace lotterytest {

inline constexpr const char* kLotteryPath = "/main/luckyDraw/info";
// Configured as apiPath next to the endpoint; it lacks the "/shop" prefix of kAffiliatePath, the
// path on which the request arrives.
inline constexpr const char* kApiPath = "/marketing/campaigns";
inline constexpr const char* kAffiliatePath = "/shop/marketing/campaigns";
inline constexpr const char* kSecret = "test-only-secret-42";
inline constexpr const char* kAppKey = "test-app-key-77";
inline constexpr const char* kToken = "tok-abcdef123456";
inline constexpr const char* kAdId = "adid-0123456789";
// Begins with "&" because the campaign links below already carry a query, "?a=1".
inline constexpr const char* kMacro = "&sub_id=macro1";

class LotteryDevice : public viewtest::FakeDevice {
 public:
  explicit LotteryDevice(viewtest::Trace& trace) : FakeDevice(trace) {}
  std::optional<std::string> GetAdId() override { return adId; }
  std::optional<std::string> GetLazadaMacro(const std::string& token, const std::string& eventId) override {
    // The questions are kept as pairs of token and event id, so a test can compare them with the
    // bean it received.
    macroAsked.emplace_back(token, eventId);
    return macro;
  }

  // A test sets either answer to nullopt to play a device that has none.
  std::optional<std::string> adId = std::string(kAdId);
  std::optional<std::string> macro = std::string(kMacro);
  std::vector<std::pair<std::string, std::string>> macroAsked;
};

class LotteryTest : public exttest::ExtensionTest {
 protected:
  LotteryTest() : ExtensionTest({standin::InstallLotteryEndpoints, standin::InstallAffiliateEndpoints}) {
    assets.Write("config/SDKConfig.json", R"({"loginConfig": {"isDebug": false, "customHost": ")" +
                                              backend->BaseUrl() + R"("}, "affiliate": {"endpoint": ")" +
                                              backend->Url(kAffiliatePath) + R"(", "apiPath": ")" + kApiPath +
                                              R"(", "appKey": ")" + kAppKey + R"(", "appSecret": ")" +
                                              kSecret +
                                              R"(", "fixedParams": [{"key": "sign_method", "value": "sha256"},
                  {"key": "user_type", "value": "gaid"}], "headerName": "Accept",
                  "headerValue": "application/json", "replyFind": "\\/", "replyReplace": "/"}})");
    // Drops the configuration parsed earlier, so the next use reads the file just written.
    reward::SDKConfig::Reset();
    backend->WithState([](standin::State& state) {
      state["affiliate"]["appSecret"] = kSecret;
      state["affiliate"]["appKey"] = kAppKey;
      state["affiliate"]["token"] = kToken;
    });
    std::vector<reward::AffiliateCampaign> table;
    for (const char* id : {"cmp-1001", "cmp-1002", "cmp-1003", "cmp-1004", "cmp-1005"}) {
      // Every link carries the campaign id in its path, so a recorded request tells which campaign
      // it belongs to.
      table.push_back({id, std::string("type-") + id, std::string("app://coupon/") + id + "?a=1",
                       backend->Url(std::string("/shop/coupon/") + id) + "?a=1",
                       backend->Url(std::string("/track/impression/") + id) + "?a=1",
                       backend->Url(std::string("/track/click/") + id) + "?a=1"});
    }
    reward::AffiliateAdClient::SetCampaigns(std::move(table));
    // Replaces the plain device set by ViewsTest. It has to happen here, as lotteryDevice does not
    // exist while the base constructors run.
    bridge::PlatformUtil::SetInstance(lotteryDevice);
    reward::malls::Install();
    Switches({&reward::GameScenesMap::lucky_draw});
    ExtendsRow(reward::ExtendsSceneType::LuckyDrawPhone);
    // Tracking requests join the trace, which shows their place among the listener and device
    // calls.
    frame::NetUtils::SetRequestObserver([this](const platform::HttpRequest& request) {
      if (request.url.find("/track/") != std::string::npos) trace.push_back("ping");
    });
  }
  // The observer captures this fixture, so it must be gone before the members are.
  ~LotteryTest() override { frame::NetUtils::SetRequestObserver(nullptr); }

  // The affiliate service's campaign list and flags; ids in order.
  void Eligible(const std::vector<std::pair<std::string, bool>>& flags) {
    // Replaces the whole list and keeps the given order, on which the choice between several
    // eligible campaigns depends.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, eligible] : flags)
      list.push_back({{"campaign_id", id}, {"campaign_name", "n-" + id}, {"eligible", eligible}});
    backend->WithState([&](standin::State& state) { state["affiliate"]["campaigns"] = list; });
  }
  // Replies the affiliate service gives next, before its normal one.
  void AffiliateReplies(nlohmann::json replies) {
    backend->WithState([&](standin::State& state) { state["affiliate"]["replies"] = std::move(replies); });
  }
  void CouponSwitch(std::optional<int> value) {
    backend->WithState([&](standin::State& state) {
      // Nullopt removes the member altogether, a different state from a switch stored as 0.
      if (value)
        state["lottery"]["lazadaSwitch"] = *value;
      else
        state["lottery"].erase("lazadaSwitch");
    });
  }
  std::vector<standin::Request> Pings() const {
    std::vector<standin::Request> pings;
    for (const standin::Request& r : backend->Requests())
      if (r.path.rfind("/track/", 0) == 0) pings.push_back(r);
    return pings;
  }
  std::size_t AffiliateCount() const { return Requests(kAffiliatePath); }

  std::shared_ptr<LotteryDevice> lotteryDevice = std::make_shared<LotteryDevice>(trace);
};

}  // namespace lotterytest
