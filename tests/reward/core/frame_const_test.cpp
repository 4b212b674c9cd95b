/*
 * Checks how the hosts are chosen, how the SDK configuration loads, what the frame reads through
 * its ports after Install, and the tables that pair scenes with game codes and report names. The
 * fixture points the asset path at a temporary directory, and SDKConfig loads its file from there
 * on first use, so a test writes the file before it touches SDKConfig or a host. The
 * configuration, the login record and the ad header are shared by the whole process, which is why
 * tests set them through statics.
 */
#include "reward/core/frame_const.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/net/net_utils.h"
#include "frame/ports.h"
#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "reward/core/install.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_gaming.h"
#include "standin/services.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using reward::FrameConst;
using reward::SDKConfig;

class FrameConstTest : public testsupport::EngineTest {
 protected:
  void SetUp() override { platform::Files::SetAssetsPath(assets.path()); }
  // The argument is spliced into the file as raw JSON, so it must be the text of a complete
  // object, braces included. The currency and scene parts are fixed, and the load test below
  // relies on their values.
  void WriteConfig(const std::string& loginConfig) {
    assets.Write("config/SDKConfig.json", R"({"loginConfig":)" + loginConfig +
                                              R"(,"currencyConfig":[{"sysCode":"gold","name":"Gold"}],)"
                                              R"("sceneCfg":{"isAutoPopSignIn":true}})");
  }
  testsupport::ScopedTempDir assets;
};

TEST_F(FrameConstTest, HostsFollowTheLoginSettings) {
  struct Case {
    std::string loginConfig;
    std::string host;
    std::string center;
  };
  const std::string debug(FrameConst::kDebugHost);
  // The debug flag wins over a custom host: the first row sets both and expects the debug host
  // twice. Without debug, an empty custom host gives the production host, and a set one replaces
  // the main host but leaves the center host on production.
  for (const Case& c : {
           Case{R"({"isDebug":true,"customHost":"http://127.0.0.1:9"})", debug, debug},
           Case{R"({"isDebug":false,"customHost":""})", std::string(FrameConst::kProductionHost),
                std::string(FrameConst::kProductionCenterHost)},
           Case{R"({"isDebug":false,"customHost":"http://127.0.0.1:9"})", "http://127.0.0.1:9",
                std::string(FrameConst::kProductionCenterHost)},
       }) {
    SCOPED_TRACE(c.loginConfig);
    WriteConfig(c.loginConfig);
    // The cached asset and the loaded configuration would still hold the previous row, so both are
    // dropped after the write and before the first host is asked for.
    platform::Resources::ClearCache();
    SDKConfig::Reset();
    EXPECT_EQ(FrameConst::Host(), c.host);
    EXPECT_EQ(FrameConst::CenterHost(), c.center);
    EXPECT_EQ(FrameConst::ServerHost(), c.host + std::string(FrameConst::kMainPath));
    EXPECT_EQ(FrameConst::PayServerHost(), c.host + std::string(FrameConst::kPayPath));
    // Attribution hangs on the center host, unlike the main and pay paths. With the custom host of
    // the third row, payments go to port 9 and attribution stays on production.
    EXPECT_EQ(FrameConst::AttributionServerHost(), c.center + std::string(FrameConst::kAttributionPath));
  }
}

// Adds nothing of its own: it gives the configuration tests their own suite name over the same
// asset directory.
class SDKConfigTest : public FrameConstTest {};

TEST_F(SDKConfigTest, TheConfigurationLoadsOnceWithItsVersion) {
  WriteConfig(R"({"isDebug":false,"prdid":"p7"})");
  SDKConfig& cfg = SDKConfig::Instance();
  EXPECT_EQ(&cfg, &SDKConfig::Instance());
  EXPECT_EQ(cfg.SDK_VERSION, SDKConfig::OvSDKVersion);
  EXPECT_EQ(cfg.loginConfig.prdid, "p7");
  EXPECT_TRUE(cfg.loginConfig.enableInnerTrack) << "defaults of a new record";
  EXPECT_FALSE(cfg.loginConfig.isOpenLog);
  // The file names neither the switches above nor this block, so the switches keep the defaults of
  // the record and the optional block stays empty.
  EXPECT_FALSE(cfg.loginConfig.topOnConfig.has_value());
  ASSERT_EQ(cfg.currencyConfig.size(), 1u);
  EXPECT_EQ(cfg.currencyConfig[0].sysCode, "gold");
  EXPECT_TRUE(cfg.sceneCfg.isAutoPopSignIn);
  EXPECT_FALSE(cfg.sceneCfg.isAutoPopOfflineBox);
}

// No file is written here. Two calls leave one error line, so a failed load is not tried again,
// and the defaults that remain have debug on.
TEST_F(SDKConfigTest, AMissingConfigurationIsOneErrorLine) {
  SDKConfig& cfg = SDKConfig::Instance();
  SDKConfig::Instance();
  EXPECT_EQ(logs.Count(platform::LogType::Error, SDKConfig::kResourcePath), 1u);
  EXPECT_TRUE(cfg.loginConfig.isDebug);
  EXPECT_EQ(cfg.SDK_VERSION, SDKConfig::OvSDKVersion);
}

TEST_F(FrameConstTest, TheFrameLinksReadTheLoginStateAndTheHost) {
  WriteConfig(R"({"isDebug":false,"isOpenLog":true})");
  // Linked once, before any login. The same port calls answer differently further down without a
  // second Install, so they read the current state at each call.
  reward::Install();
  EXPECT_FALSE(frame::ports::HasLoginInfo());
  EXPECT_EQ(frame::ports::AdHeader(), std::nullopt);
  EXPECT_EQ(frame::ports::RequestHost(), nullptr);
  EXPECT_TRUE(frame::ports::VerboseLog());

  FrameConst::loginInfo = reward::LoginInfo{};
  // An empty header is a present one: the port now gives an empty text where it gave nullopt
  // before.
  FrameConst::AdHeader = "";
  reward::SDKGaming& gaming = reward::SDKGaming::Create();
  EXPECT_EQ(reward::SDKGaming::instance.Get(), &gaming) << "set when created";
  EXPECT_TRUE(frame::ports::HasLoginInfo());
  EXPECT_EQ(frame::ports::AdHeader(), "");
  EXPECT_EQ(frame::ports::RequestHost(), &gaming);
  EXPECT_EQ(frame::ports::ServerHost(), FrameConst::ServerHost());

  std::string failed;
  platform::StartTask(gaming, frame::NetUtils::SendPostRequest("http://127.0.0.1:9/x", "{}", nullptr,
                                                               [&](const std::string& t) { failed = t; }));
  // Checked right after the task starts, with no engine step between, so only a refusal made on
  // the spot could have filled the text.
  EXPECT_TRUE(failed.empty()) << "logged in with a header: the POST is on its way, not refused";
}

TEST_F(SDKConfigTest, LoginInfoMapsTheLoginReply) {
  auto info = platform::json::Read<reward::LoginInfo>(
      R"({"accountDto":{"inviteCode":"AB12","userId":9007199254740993,"countryCode":"br"},)"
      R"("configDto":{"gameScenesMap":{"Balance":1,"online_shop":1}}})");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->accountDto.inviteCode, "AB12");
  // This id is 2^53 + 1, which a double cannot hold; a detour through floating point would end in
  // 992 instead of 993.
  EXPECT_EQ(info->accountDto.userId, 9007199254740993LL);
  EXPECT_EQ(info->configDto.gameScenesMap.Balance, 1);
  EXPECT_EQ(info->configDto.gameScenesMap.online_shop, 1);
  // A switch that the reply leaves out reads as 0.
  EXPECT_EQ(info->configDto.gameScenesMap.Slot, 0);
}

TEST(FrameConstPaths, EveryServerPathIsServedByTheStandIn) {
  for (std::string_view path :
       {FrameConst::kMainPath, FrameConst::kCoinPath, FrameConst::kCommonPath, FrameConst::kAccountPath,
        FrameConst::kPayPath, FrameConst::kAttributionPath}) {
    // The added "/x" shows that a service is found by the start of the path, not by an exact
    // match.
    EXPECT_TRUE(standin::ServiceOfPath(std::string(path) + "/x")) << path;
  }
}

}  // namespace

namespace {

TEST(FrameConstTables, TheTenSceneTypesWithAGameCodeInOrderWithTheirReportNames) {
  using reward::GameCode;
  using reward::SceneType;
  std::vector<std::string> scenes;
  std::vector<std::string> codes;
  for (const auto& [scene, code] : FrameConst::gameCodeMap()) {
    scenes.push_back(reward::ValueName(scene));
    codes.push_back(reward::ValueName(code));
  }
  // Compared as a sequence, so moving a table entry fails here just as a missing one does.
  EXPECT_EQ(scenes,
            (std::vector<std::string>{"SignIn", "Slot", "ScratchCard", "Turntable", "PopupBox", "BubbleBox",
                                      "FloatBox", "OfflineBox", "Balance", "Achievement"}));
  EXPECT_EQ(codes, (std::vector<std::string>{"Checkin", "Slot", "LuckyScratch", "LuckyWheel",
                                             "Openbox__popup", "Openbox__bubble", "Openbox__float",
                                             "Openbox__offline", "Balance", "Achievement"}));
  std::vector<SceneType> reportKeys;
  for (const auto& [scene, name] : FrameConst::gameStaticMap()) {
    reportKeys.push_back(scene);
    EXPECT_FALSE(name.empty());
  }
  std::vector<SceneType> codeKeys;
  for (const auto& entry : FrameConst::gameCodeMap()) codeKeys.push_back(entry.first);
  // Both tables must list the same scenes in the same order; an entry added to one alone fails
  // here.
  EXPECT_EQ(reportKeys, codeKeys);
  for (SceneType none : {SceneType::Loading, SceneType::Toast, SceneType::None}) {
    // Find gives a null pointer for a scene without an entry, so a caller has to test the result
    // before reading through it.
    EXPECT_EQ(FrameConst::gameCodeMap().Find(none), nullptr);
    EXPECT_EQ(FrameConst::gameStaticMap().Find(none), nullptr);
  }
  // Codes read back from their names; a value outside an enumeration is written as its number.
  GameCode read = GameCode::None;
  ASSERT_TRUE(platform::json::FromValue(platform::json::Value("Openbox__float"), read));
  EXPECT_EQ(read, GameCode::Openbox__float);
  EXPECT_EQ(reward::ValueName(static_cast<SceneType>(99)), "99");
  EXPECT_EQ(reward::ValueName(reward::ExtendsSceneType::OnlineShopGiftTaskView), "OnlineShopGiftTaskView");
  EXPECT_EQ(reward::ValueName(reward::SceneCommonType::QnGuideView_NewWheel), "QnGuideView_NewWheel");
}

}  // namespace
