// The test bench's own steps: the attribution upload's body and reply handling, the inputs that
// change the login settings in memory, the guards of the country change and of the row-indexed
// coin operations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/offdevice/platform_util_default.h"
#include "bridge/platform_util.h"
#include "devtools/ad_controller.h"
#include "devtools/install.h"
#include "frame/locale/language_manager.h"
#include "platform/core/log.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_config.h"
#include "reward/core/views_fixture.h"
#include "reward/extensions/malls/qn_currency_mall_model.h"

namespace {

using devtools::ADController;

reward::CoinCodes Row(const char* sysCode) {
  reward::CoinCodes row;
  row.sysCode = sysCode;
  return row;
}

// Records the coin-system queries instead of answering them.
class CoinDevice : public bridge::PlatformUtilDefault {
 public:
  void GetUserCoinInfo(const std::string& sysCode, bridge::TextAction) override { asked.push_back(sysCode); }
  void OpenWithdraw(const std::string& sysCode, bridge::TextAction) override {
    asked.push_back("withdraw " + sysCode);
  }
  std::vector<std::string> asked;
};

class ADControllerTest : public viewtest::ViewsTest {
 protected:
  ADControllerTest() {
    devtools::Install();
    bridge::PlatformUtil::SetInstance(coinDevice);
    reward::SDKConfig::Instance().currencyConfig = {Row("gold"), Row("silver")};
    bench = platform::GameObject::Create("Bench")->AddComponent<ADController>();
    Step(2);
  }
  void LogIn(std::int64_t userId) {
    reward::LoginInfo info;
    info.accountDto.userId = userId;
    info.accountDto.deviceId = "device-7";
    info.configDto.gameScenesMap.Balance = 1;
    reward::FrameConst::loginInfo = info;
  }

  std::shared_ptr<CoinDevice> coinDevice = std::make_shared<CoinDevice>();
  ADController* bench = nullptr;
};

TEST(ADControllerAttribution, TheBodyFramesTheOuterObjectWhoseFirstMemberHoldsTheInnerJsonAsText) {
  EXPECT_EQ(ADController::AttributionBody(),
            R"({"data":{"info":"{\"event\":\"devtools_test\",\"value\":\"1\"}","source":"devtools",)"
            R"("channel":"devtools"}})");
}

TEST(ADControllerAttribution, TheReplyLogsTheAccountOnSuccessAndTheMessageOtherwise) {
  reward::LoginInfo info;
  info.accountDto.userId = 42;
  info.accountDto.deviceId = "device-7";
  reward::FrameConst::loginInfo = info;
  struct Case {
    const char* reply;
    const char* line;
  };
  const Case cases[] = {
      {R"({"code":0,"data":{}})", "ADController: attribution uploaded for device device-7, user 42"},
      {R"({"code":3,"msg":"bad sign"})", "ADController: attribution upload failed: bad sign"},
      {"<html>", "ADController: attribution upload failed: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    platform::LogCapture logs;
    ADController::OnAttributionReply(c.reply);
    ASSERT_EQ(logs.Records().size(), 1u);
    EXPECT_EQ(logs.Records()[0].message.rfind(c.line, 0), 0u) << logs.Records()[0].message;
  }
  platform::LogCapture logs;
  ADController::OnAttributionFailure("no host");
  EXPECT_TRUE(logs.Contains("ADController: attribution upload failed: no host"));
  reward::FrameConst::loginInfo.reset();
}

TEST_F(ADControllerTest, TheInputsChangeTheLoginSettingsInMemoryAndTheVersionTakesIntegersOnly) {
  reward::LoginConfig& login = reward::SDKConfig::Instance().loginConfig;
  EXPECT_EQ(reward::QnCurrencyMallModel::GameLevel(), ADController::kStartGameLevel);
  bench->OnPrdidEdited("3021");
  EXPECT_EQ(login.prdid, "3021");
  bench->OnVersionEdited("17");
  EXPECT_EQ(login.cversion, "17");
  for (const char* bad : {"1.5", "abc", "", "-"}) {
    platform::LogCapture logs;
    bench->OnVersionEdited(bad);
    EXPECT_EQ(login.cversion, "17") << bad;
    EXPECT_EQ(logs.Count(platform::LogType::Error, "not an integer"), 1u) << bad;
  }
  bench->OnDebugChanged(false);
  EXPECT_FALSE(login.isDebug);
  bench->OnDebugChanged(true);
  EXPECT_TRUE(login.isDebug);
  bench->OnNewAccountChanged(true);
  EXPECT_TRUE(bridge::PlatformUtilDefault::IsNewUser);
  bench->OnNewAccountChanged(false);
  bench->OnLanguageChanged(static_cast<int>(frame::ECountryCode::BR));
  EXPECT_EQ(frame::LanguageManager::Ins().GetCountryCode(), frame::ECountryCode::BR);
  bench->OnLanguageChanged(17);
  EXPECT_EQ(frame::LanguageManager::Ins().GetCountryCode(), frame::ECountryCode::BR) << "no 18th option";
}

TEST_F(ADControllerTest, TheOfflineIntervalIsOnlyParsedAndLogged) {
  platform::LogCapture logs;
  bench->OnOfflineEdited("30");
  EXPECT_TRUE(logs.Contains("ADController: offline interval 30 s"));
  bench->OnOfflineEdited("half an hour");
  EXPECT_EQ(logs.Count(platform::LogType::Error, "offline interval is not an integer"), 1u);
}

TEST_F(ADControllerTest, TheCountryChangeNeedsALoginAndACode) {
  struct Case {
    const char* label;
    std::int64_t userId;  // 0: no login record
    std::string code;
  };
  const Case cases[] = {{"before login", 0, "br"}, {"an empty code", 9, ""}, {"user id 0", -1, "br"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reward::FrameConst::loginInfo.reset();
    if (c.userId > 0) LogIn(c.userId);
    if (c.userId < 0) LogIn(0);
    bench->OnCountryEdited(c.code);
    platform::LogCapture logs;
    bench->ChangeCountryCode();
    EXPECT_TRUE(logs.Contains("no country change"));
    EXPECT_FALSE(logs.Contains("country change:")) << "no request was started";
  }
  reward::FrameConst::loginInfo.reset();
}

TEST_F(ADControllerTest, RowIndexedOperationsUseOnlyTheRowsPresent) {
  LogIn(9);
  reward::SDKConfig::Instance().currencyConfig = {Row("gold")};
  bench->GetUserCoinInfo();
  EXPECT_EQ(coinDevice->asked, std::vector<std::string>{"gold"}) << "one row, one query";

  coinDevice->asked.clear();
  for (int index : {3, 1, -1}) {
    platform::LogCapture logs;
    bench->Withdraw(index);
    EXPECT_EQ(logs.Count(platform::LogType::Error, "has no currency at row"), index == 3 ? 0u : 1u) << index;
  }
  bench->WithdrawAt("two");
  EXPECT_TRUE(coinDevice->asked.empty()) << "nothing withdrawn";
  reward::FrameConst::loginInfo.reset();
}

}  // namespace
