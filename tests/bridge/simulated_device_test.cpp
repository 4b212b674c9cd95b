#include "bridge/android/simulated_device.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bridge/android/platform_util_android.h"
#include "bridge/bridge_host.h"
#include "bridge/callback_registry.h"
#include "bridge/ports.h"
#include "platform/core/methods.h"
#include "platform/core/scene.h"
#include "platform/java/java_messages.h"
#include "platform/system/clipboard.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace bridge {
namespace {

// Stands for the reward layer's host object: the name and message the device side addresses.
class TestHost : public platform::Component {
 public:
  void SDKCallBack(const std::string& message) { registry.Dispatch(message); }
  CallbackRegistry registry;
};

class SimulatedDeviceTest : public testsupport::EngineTest {
 protected:
  SimulatedDeviceTest() {
    platform::InstallJavaBridge(engine);
    platform::Methods::Register<TestHost>("SDKCallBack", &TestHost::SDKCallBack);
    host = platform::GameObject::Create("SDKGaming")->AddComponent<TestHost>();
    ports::Bind.Set([this](TextAction a) -> std::optional<std::string> { return host->registry.Bind(a); });
    ports::LoginConfigJson.Set([] { return std::string(R"({"is_AppKey":"SECRET-APP-KEY"})"); });
  }
  ~SimulatedDeviceTest() override { platform::JavaMessageQueue::Current().Clear(); }
  void Use(const std::optional<std::filesystem::path>& profile) {
    auto side = std::make_shared<platform::SimulatedAndroidSide>();
    InstallSimulatedDevice(*side, profile);
    scoped = std::make_unique<platform::ScopedJavaSide>(side);
    util = std::make_unique<PlatformUtilAndroid>();
  }

  testsupport::ScopedTempDir dir;
  TestHost* host = nullptr;
  std::unique_ptr<platform::ScopedJavaSide> scoped;
  std::unique_ptr<PlatformUtilAndroid> util;
};

TEST_F(SimulatedDeviceTest, LoginReplyArrivesOneFrameLaterAndReadsBack) {
  auto profile = dir.Write("profile.json", R"({"userId":42,"countryCode":"TH","inviteCode":"INV|9",
      "currency":"THB","symbol":"฿","header":"{\"sign\":\"SIGNED\"}"})");
  Use(profile);
  std::vector<std::string> replies;
  util->SDKInit([&](const std::string& s) { replies.push_back(s); });
  EXPECT_TRUE(replies.empty());
  Step(2);
  ASSERT_EQ(replies.size(), 1u);
  // The caller's own split at "|": status, login record, header.
  std::vector<std::string> parts;
  std::stringstream in(replies[0]);
  for (std::string p; std::getline(in, p, '|');) parts.push_back(p);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0], "success");
  auto login = nlohmann::json::parse(parts[1]);
  EXPECT_EQ(login["accountDto"]["userId"], 42);
  EXPECT_EQ(login["accountDto"]["countryCode"], "TH");
  EXPECT_EQ(login["accountDto"]["inviteCode"], "INV|9");
  EXPECT_EQ(login["accountDto"]["email"], "");
  EXPECT_GT(login["accountDto"]["currentTimeStamp"].get<std::int64_t>(), 1'700'000'000'000);
  EXPECT_EQ(nlohmann::json::parse(parts[2])["sign"], "SIGNED");
  for (const auto& r : logs.Records()) {
    EXPECT_EQ(r.message.find("SECRET-APP-KEY"), std::string::npos) << r.message;
    EXPECT_EQ(r.message.find("SIGNED"), std::string::npos) << r.message;
    EXPECT_EQ(r.message.find("desktop-token"), std::string::npos) << r.message;
  }
}

TEST_F(SimulatedDeviceTest, DefaultsWithoutProfileAndNoHeader) {
  Use(dir / "missing.json");
  std::vector<std::string> replies;
  util->LoginAgain([&](const std::string& s) { replies.push_back(s); });
  Step(2);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].rfind("success|", 0), 0u);
  EXPECT_EQ(std::count(replies[0].begin(), replies[0].end(), '|'), 1);
  auto login = nlohmann::json::parse(replies[0].substr(8));
  EXPECT_GE(login["accountDto"]["userId"].get<int>(), 1);
  // Without a profile every feature switch is off.
  const auto& switches = login["configDto"]["gameScenesMap"];
  EXPECT_EQ(switches.size(), 29u);
  for (const auto& [name, value] : switches.items()) EXPECT_EQ(value, 0) << name;
}

TEST_F(SimulatedDeviceTest, TheFirstAdEcpmComesFromTheProfileElseZero) {
  const std::pair<const char*, float> profiles[] = {
      {R"({"firstAdEcpm":3.5})", 3.5F}, {R"({"firstAdEcpm":"3.5"})", 0}, {"{}", 0}};
  for (const auto& [text, ecpm] : profiles) {
    SCOPED_TRACE(text);
    util.reset();
    scoped.reset();
    Use(dir.Write("ecpm.json", text));
    EXPECT_FLOAT_EQ(util->GetFirstAdEcpm(), ecpm);
  }
}

// A profile too deep to read, or with members of the wrong kind, gives the defaults.
TEST_F(SimulatedDeviceTest, HostileProfilesFallBackToDefaults) {
  const std::string deep = R"({"userId":7,"x":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
  const std::pair<const char*, std::string> profiles[] = {
      {"deep", deep},
      {"wrong kinds", R"({"userId":"seven","coins":[{"sysCode":"gold","coin":"lots","convertCoin":[1]}]})"},
  };
  for (const auto& [name, text] : profiles) {
    SCOPED_TRACE(name);
    util.reset();
    scoped.reset();  // one simulated side at a time
    Use(dir.Write(std::string(name) + ".json", text));
    std::vector<std::string> replies;
    util->LoginAgain([&](const std::string& s) { replies.push_back(s); });
    Step(2);
    ASSERT_EQ(replies.size(), 1u);
    auto login = nlohmann::json::parse(replies[0].substr(replies[0].find('|') + 1));
    EXPECT_EQ(login["accountDto"]["userId"], 1);
  }
}

TEST_F(SimulatedDeviceTest, AdEventsArriveOnePerFrameInScriptOrder) {
  Use(dir.Write("p.json",
                R"({"adEvents":{"1":["loadFail"],"2":["willShow","loadShow","playFinish","close"]}})"));
  std::vector<std::string> scripted, standard, failed;
  util->PlayAd("p", "2", "", [&](const std::string& s) { scripted.push_back(s); });
  util->PlayAd("p", "0", "", [&](const std::string& s) { standard.push_back(s); });
  util->PlayAd("p", "1", "", [&](const std::string& s) { failed.push_back(s); });
  Step(1);
  EXPECT_EQ(scripted, std::vector<std::string>{"willShow"});
  Step(4);
  EXPECT_EQ(scripted, (std::vector<std::string>{"willShow", "loadShow", "playFinish", "close"}));
  EXPECT_EQ(standard, (std::vector<std::string>{"loadShow", "rewardFinish", "close"}));
  EXPECT_EQ(failed, std::vector<std::string>{"loadFail"});
}

TEST_F(SimulatedDeviceTest, OtherOperationsAnswerNeutrally) {
  Use(dir.Write("p.json", R"({"locale":"ms-MY"})"));
  std::vector<std::string> locale, report, coin;
  util->GetLanguagesAndCountry([&](const std::string& s) { locale.push_back(s); });
  util->ReportEvent("e", {{"k", "v"}}, [&](const std::string& s) { report.push_back(s); });
  util->GetUserCoinInfo("S1", [&](const std::string& s) { coin.push_back(s); });
  EXPECT_FALSE(util->IsInstalled("x"));
  EXPECT_EQ(util->GetVersionCode(), 0);
  EXPECT_EQ(util->GetAdId(), std::optional<std::string>(""));
  EXPECT_EQ(util->GetLazadaMacro("t", "e"), std::optional<std::string>(""));
  Step(2);
  EXPECT_EQ(locale, std::vector<std::string>{"ms-MY"});
  EXPECT_EQ(report, std::vector<std::string>{"success"});
  EXPECT_EQ(coin, std::vector<std::string>{"fail"});
  EXPECT_EQ(logs.Count(platform::LogType::Warning), 0u);
}

TEST_F(SimulatedDeviceTest, InstalledAppsComeFromTheProfileAndTheWithdrawalPageSucceeds) {
  Use(dir.Write("p.json", R"({"installedPackages":["com.wallet.one", 7, "com.wallet.two"]})"));
  EXPECT_TRUE(util->IsInstalled("com.wallet.two"));
  EXPECT_FALSE(util->IsInstalled("com.wallet"));
  std::vector<std::string> answers;
  util->OpenWithdraw("COIN", [&](const std::string& s) { answers.push_back(s); });
  EXPECT_TRUE(answers.empty());
  Step(2);
  EXPECT_EQ(answers, std::vector<std::string>{"success"});
  EXPECT_FALSE(logs.Contains("not simulated"));
}

TEST_F(SimulatedDeviceTest, TheAffiliateMacroComesFromTheProfileAndCouponLinksAreLoggedWithoutValues) {
  Use(dir.Write("p.json", R"({"adId":"desk-ad","affiliateMacro":"&sub_aff_id=desk"})"));
  EXPECT_EQ(util->GetAdId(), std::optional<std::string>("desk-ad"));
  EXPECT_EQ(util->GetLazadaMacro("tok", "ev"), std::optional<std::string>("&sub_aff_id=desk"));
  util->OpenLazada("shop://coupon/1?token=tok-secret", "https://shop.example/c/1?token=tok-secret");
  EXPECT_EQ(logs.Count(platform::LogType::Log, "OpenLazada shop://coupon/1?token="), 1u);
  EXPECT_FALSE(logs.Contains("tok-secret"));
  EXPECT_FALSE(logs.Contains("not simulated"));
}

TEST_F(SimulatedDeviceTest, AMailIsOneLineWithItsAddressesSubjectAndBodyLength) {
  Use(std::nullopt);
  util->SendEmail("help@example.com", "", "private words of the player");
  EXPECT_EQ(logs.Count(platform::LogType::Log, "SendEmail to help@example.com subject '' body 27 characters"),
            1u);
  EXPECT_FALSE(logs.Contains("private words"));
  EXPECT_FALSE(logs.Contains("not simulated"));
}

TEST_F(SimulatedDeviceTest, TheClipboardIsTheDesktopsAndTheDebuggerOneLine) {
  Use(std::nullopt);
  platform::Clipboard::UseMemory();
  util->CopyToClipBoard("config: key...(12)");
  EXPECT_EQ(platform::Clipboard::Text(), "config: key...(12)");
  util->ShowMediationDebugger();
  EXPECT_EQ(logs.Count(platform::LogType::Log, "ShowMediationDebugger"), 1u);
  EXPECT_FALSE(logs.Contains("not simulated"));
  // The copied text stays off the log.
  EXPECT_FALSE(logs.Contains("key...(12)"));
}

// The desktop's coin systems live on the simulated device, seeded from the profile.
TEST_F(SimulatedDeviceTest, CoinOperationsAnswerFromTheProfilesStore) {
  Use(dir.Write("p.json", R"({"adId":"desktop-ad-id","coins":[
      {"sysCode":"gold","configName":"Gold","withdrawAble":1,"convertCoin":0.01,"coin":120},
      {"sysCode":"gem","coin":0}]})"));
  std::vector<std::string> replies;
  auto into = [&](const std::string& s) { replies.push_back(s); };
  // Status and record of each reply, in call order.
  auto take = [&] {
    Step(2);
    std::vector<std::pair<std::string, nlohmann::json>> out;
    for (const std::string& r : replies) {
      const auto bar = r.find('|');
      out.emplace_back(r.substr(0, bar), bar == std::string::npos ? nlohmann::json()
                                                                  : nlohmann::json::parse(r.substr(bar + 1)));
    }
    replies.clear();
    return out;
  };

  util->GetCoinConfigList(into);
  util->GetUserCoinInfo("gold", into);
  util->GetUserCoinInfo("silver", into);
  util->GetUserCoinInfoSysCode("gold", "C1", into);
  auto got = take();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].first, "success");
  ASSERT_EQ(got[0].second.size(), 2u);
  EXPECT_EQ(got[0].second[0]["sysCode"], "gold");
  EXPECT_EQ(got[0].second[0]["withdrawAble"], 1);
  EXPECT_EQ(got[1].second["coin"], 120.0);
  EXPECT_EQ(got[1].second["sysCode"], "gold");
  EXPECT_EQ(got[2].first, "fail");
  EXPECT_EQ(got[3].second["coinCode"], "C1");

  // Amounts come in the device's number format; a subtraction never goes below 0.
  util->AddUserScore("gold", "C1", "level win", "2,5", into);
  util->SubUserScore("gold", "C1", "cash out", "100", into);
  util->SubUserScore("gold", "C1", "too much", "100", into);
  util->AddUserScore("gold", "C1", "bad", "lots", into);
  util->GetUserCoinInfo("gold", into);
  got = take();
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].first, "success");
  EXPECT_EQ(got[0].second["optCoin"], 2.5);
  EXPECT_EQ(got[0].second["userCoinDetail"]["beforeCoin"], 120.0);
  EXPECT_EQ(got[0].second["userCoinDetail"]["actualCoin"], 122.5);
  EXPECT_EQ(got[0].second["userCoinDetail"]["backup"], "level win");
  EXPECT_EQ(got[1].second["userCoinDetail"]["actualCoin"], 22.5);
  EXPECT_EQ(got[2].first, "fail");
  EXPECT_EQ(got[3].first, "fail");
  EXPECT_EQ(got[4].second["coin"], 22.5);

  // A new system code joins the list.
  util->GenerateCoinSysCode("silver", into);
  util->GetUserCoinInfo("silver", into);
  got = take();
  EXPECT_EQ(got[0].second["sysCode"], "silver");
  EXPECT_EQ(got[1].second["coin"], 0.0);

  EXPECT_EQ(util->GetAdId(), std::optional<std::string>("desktop-ad-id"));
}

}  // namespace
}  // namespace bridge
