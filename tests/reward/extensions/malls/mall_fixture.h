#pragma once
// The malls against the in-process stand-in (malls, envelope, withdrawal records, pictures), with
// both malls' switches on, the malls' and tasks' hooks installed and a row for the points mall.
#include <string>
#include <utility>

#include "reward/core/user_score_info.h"
#include "reward/extensions/extension_fixture.h"
#include "reward/extensions/malls/install.h"
#include "reward/extensions/tasks/install.h"
#include "standin/cdn_endpoints.h"
#include "standin/mall_endpoints.h"
#include "standin/novice_endpoints.h"
#include "standin/withdraw_endpoints.h"

namespace malltest {

inline constexpr const char* kPagePath = "/main/pointsMall/page";
inline constexpr const char* kSignPath = "/main/pointsMall/sign";
inline constexpr const char* kCurrencyPagePath = "/main/currencyMall/page";
inline constexpr const char* kCurrencySignPath = "/main/currencyMall/sign";
inline constexpr const char* kEnvelopePath = "/main/newUser/envelope";
inline constexpr const char* kRecordPath = "/payment/withdraw/records";

class MallTest : public exttest::ExtensionTest {
 protected:
  MallTest()
      : ExtensionTest({standin::InstallMallEndpoints, standin::InstallNoviceEndpoints,
                       standin::InstallWithdrawEndpoints, standin::InstallCdnEndpoints}) {
    reward::malls::Install();
    reward::tasks::Install();
    Switches({&reward::GameScenesMap::ad_rebate, &reward::GameScenesMap::custom_withdraw});
    ExtendsRow(reward::ExtendsSceneType::PointsMall);
    ExtendsRow(reward::ExtendsSceneType::CurrencyMall);
  }

  // The withdrawal history every device starts with.
  void Records(nlohmann::json lines) {
    SetState("withdraw", {{"currency", "USD"},
                          {"symbol", "$"},
                          {"seedUser", {{"records", std::move(lines)}}},
                          {"users", nlohmann::json::object()}});
  }
  static nlohmann::json Line(int rewardType, int status, std::string ctime = "2026-12-01 10:00:00",
                             std::string method = "PayPal", std::string amount = "1.00") {
    return {{"amount", std::move(amount)},
            {"ctime", std::move(ctime)},
            {"rewardType", rewardType},
            {"transferStatus", status},
            {"withdrawType", std::move(method)}};
  }
  void Offer(nlohmann::json reply) {
    SetState("novice", {{"offer", nullptr}, {"replies", nlohmann::json::array({std::move(reply)})}});
  }
};

}  // namespace malltest
