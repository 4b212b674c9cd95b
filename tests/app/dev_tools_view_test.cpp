// The developer scene's test bench in the program (--devtools) on the shipped assets, against the
// stand-in seeded from tools/data, as a new player: the login button logs in and the entrances
// refresh, one button per family reaches the simulated device or the stand-in, the country input
// moves the account, and the features open from their buttons.
#include <gtest/gtest.h>

#include <string>

#include "app/startup.h"
#include "devtools/ad_controller.h"
#include "devtools/devtools_protocol.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "reward/core/achievement_model.h"
#include "reward/core/double_extensions.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/frame_const.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/malls/qn_currency_mall_model.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_selection_view.h"
#include "standin/ingame_endpoints.h"
#include "standin_program.h"

namespace {

using reward::ExtendsSceneType;

platform::GameObject* SceneChild(const std::string& path) {
  platform::GameObject* r = platform::GameObject::Find("DevTools");
  platform::Transform* t = r ? r->transform().Find(path) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

void Press(const std::string& cell) {
  platform::GameObject* go = SceneChild("Canvas/Feature/Viewport/Content/" + cell);
  ASSERT_NE(go, nullptr) << cell;
  go->GetComponent<platform::Button>()->onClick.Invoke();
}

bool ExtendsShown(ExtendsSceneType type) {
  platform::GameObject* go = reward::SDKUIManager::Instance().GetExtendsView(type);
  return go && go->activeInHierarchy();
}

TEST(DevToolsViews, TheBenchLogsInAndEveryFamilyReachesTheDeviceOrTheStandin) {
  // A session earlier in this process may have left its login and entry configuration behind.
  reward::FrameConst::loginInfo.reset();
  reward::EnterSDKConfigManager::Reset();
  apptest::StandinProgram program({}, std::nullopt, app::StartScene::DevTools);
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  standin::InstallIngameEndpoints(*program.backend);
  program.session.engine.Step(2);
  EXPECT_FALSE(reward::FrameConst::loginInfo) << "nothing logs in before the button";
  program.UseStandin();
  reward::FrameConst::loginInfo.reset();
  EXPECT_EQ(reward::QnCurrencyMallModel::GameLevel(), devtools::ADController::kStartGameLevel);
  auto* bench = platform::GameObject::Find("DevTools")->GetComponent<devtools::ADController>();
  ASSERT_NE(bench, nullptr);
  const auto& logs = program.session.Logs();

  apptest::StandinProgram::Keep("BG_DEVTOOLS_SCENE_SHOT");
  // Before login the country change sends nothing.
  bench->countryInput->SetText("br");
  bench->countryInput->onEndEdit.Invoke("br");
  Press("ChangeCountry");
  program.session.engine.Step(2);
  EXPECT_TRUE(program.backend->RequestsTo("/account/user/country").empty());

  // The login button: the user text, the entrances and the sign-in of the next frame.
  Press("Login");
  ASSERT_TRUE(program.SettleUntil([] { return reward::FrameConst::loginInfo.has_value(); }));
  ASSERT_TRUE(program.SettleUntil([&] { return bench->userIdText->text() == "userId: 1  country: MY"; }));
  program.Settle(30);
  // A new player's first login offers the online shop's gift choice; the player closes it.
  if (ExtendsShown(ExtendsSceneType::OnlineShopGiftSelection)) {
    reward::SDKUIManager::Instance()
        .GetExtendsView(ExtendsSceneType::OnlineShopGiftSelection)
        ->GetComponent<reward::QnOnlineShopGiftSelectionView>()
        ->closeBtn->onClick.Invoke();
    ASSERT_TRUE(program.SettleUntil([] { return !ExtendsShown(ExtendsSceneType::OnlineShopGiftSelection); }));
    program.Settle(30);
  }
  apptest::StandinProgram::Shot("BG_DEVTOOLS_BENCH_SHOT");
  // The grid scrolls to the bar's entrances below the operations.
  auto* grid = SceneChild("Canvas/Feature")->GetComponent<platform::ScrollRect>();
  ASSERT_NE(grid, nullptr);
  for (ExtendsSceneType popup :
       {ExtendsSceneType::Announce, ExtendsSceneType::WeMedia, ExtendsSceneType::PopUpAd})
    reward::SDKUIManager::Instance().DestroyView(popup);
  program.Settle(2);
  grid->SetNormalizedPosition({0, 0});
  program.Settle(5);
  EXPECT_LT(grid->verticalNormalizedPosition(), 0.01F);
  apptest::StandinProgram::Keep("BG_DEVTOOLS_ENTRANCES_SHOT");
  grid->SetNormalizedPosition({0, 1});
  ASSERT_NE(bench->feature.Get(), nullptr);
  ASSERT_NE(bench->AchievementView.Get(), nullptr);
  EXPECT_TRUE(SceneChild("Canvas/Feature/Viewport/Content/PointsMallEntrance")->activeSelf())
      << "the entrances refreshed after login";

  EXPECT_TRUE(logs.Contains("SignIn fail")) << "the entrance step ran by name after the login";
  EXPECT_FALSE(bench->newAccountToggle->isOn());

  // The game side: a level, and game coins at the mall's rate (the seed needs no custom coins).
  const double coins = reward::QnCurrencyMallModel::GameCoin();
  const int level = reward::UserScoreInfo::GameLevel();
  Press("AddLevel");
  Press("AddCurrencyCoin");
  ASSERT_TRUE(program.SettleUntil([&] { return reward::QnCurrencyMallModel::GameCoin() > coins; }));
  EXPECT_EQ(reward::QnCurrencyMallModel::GameCoin(), coins + reward::QnCurrencyMallModel::GameCoinRate());
  EXPECT_EQ(bench->currentCoinTxt->text(),
            reward::DoubleExtensions::ToCurrencyString(reward::QnCurrencyMallModel::GameCoin(), true));
  EXPECT_EQ(reward::UserScoreInfo::GameLevel(), level + 1);

  // The advertisement and the achievement: the device plays, the stand-in answers the state.
  Press("AdPlay");
  Press("OpenAchievement");
  ASSERT_TRUE(program.SettleUntil([&] {
    return logs.Contains("AdModel: Play devtools") && logs.Contains("ADController: achievement position");
  }));
  EXPECT_EQ(program.Requests(reward::AchievementModel::kStatePath), 1u);

  // The device: the coin system, the mediation debugger and a report.
  Press("AddUserScore");
  Press("AdConfig");
  Press("ReportEvent");
  ASSERT_TRUE(program.SettleUntil([&] { return logs.Contains("ADController: report sent"); }));
  EXPECT_TRUE(logs.Contains("Simulated device: AddUserScore gold"));
  EXPECT_TRUE(logs.Contains("Simulated device: ShowMediationDebugger"));

  // The stand-in: the withdraw test of the second currency, the account test, and Withdraw 3 sends nothing.
  Press("Withdraw3");
  Press("Withdraw1");
  Press("AccountTest");
  ASSERT_TRUE(program.SettleUntil([&] {
    return !program.backend->RequestsTo("/payment" + std::string(devtools::kAccountTestPath)).empty() &&
           logs.Contains("Simulated device: OpenWithdraw");
  }));
  const auto tests = program.backend->RequestsTo("/payment" + std::string(devtools::kWithdrawTestPath));
  ASSERT_EQ(tests.size(), 1u) << "Withdraw 3 sends nothing";
  EXPECT_EQ(tests[0].body, R"({"data":{"sysCode":"silver"}})");

  // The country: an empty code sends nothing, "br" moves the account and logs in again.
  bench->OnCountryEdited("");
  Press("ChangeCountry");
  program.session.engine.Step(2);
  EXPECT_TRUE(program.backend->RequestsTo("/account/user/country").empty());
  bench->OnCountryEdited("br");
  Press("ChangeCountry");
  ASSERT_TRUE(program.SettleUntil([&] { return logs.Contains("ADController: country changed to br"); }));
  const auto moves = program.backend->RequestsTo("/account/user/country");
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].Param("countryCode"), "br");
  EXPECT_EQ(moves[0].Param("userId"), "1");
  EXPECT_EQ(program.backend->StateCopy()["account"]["users"]["1"]["countryCode"], "BR");
  ASSERT_TRUE(program.SettleUntil([&] { return bench->userIdText->text() == "userId: 1  country: MY"; }))
      << "the device's next login answers with its own country";

  // The attribution upload goes to the centre host, which is not the stand-in: it fails with its line.
  Press("UploadTransform");
  EXPECT_TRUE(
      program.SettleUntil([&] { return logs.Contains(devtools::ADController::kAttributionFailPrefix); }));

  // Features from their buttons: the envelope box, then the phone lottery.
  // The first press fetches the offer and opens its reward view; the box opens over a held offer.
  Press("EnvelopeBox");
  ASSERT_TRUE(program.SettleUntil([] { return ExtendsShown(ExtendsSceneType::NoviceTaskReward); }));
  program.Settle(10);
  reward::SDKUIManager::Instance().DestroyView(ExtendsSceneType::NoviceTaskReward);
  Press("EnvelopeBox");
  ASSERT_TRUE(program.SettleUntil([] { return ExtendsShown(ExtendsSceneType::NoviceTask); }));
  // The press's own fetch opens the reward view again over the box; the player closes it.
  ASSERT_TRUE(program.SettleUntil([] { return ExtendsShown(ExtendsSceneType::NoviceTaskReward); }));
  reward::SDKUIManager::Instance().DestroyView(ExtendsSceneType::NoviceTaskReward);
  program.Settle(30);
  apptest::StandinProgram::Shot("BG_DEVTOOLS_ENVELOPE_SHOT");
  reward::SDKUIManager::Instance().DestroyView(ExtendsSceneType::NoviceTask);
  reward::SDKUIManager::Instance().DestroyView(ExtendsSceneType::NoviceTaskReward);
  program.Settle(5);
  Press("WithdrawPage");
  ASSERT_TRUE(program.SettleUntil([] { return ExtendsShown(ExtendsSceneType::LuckyDrawPhone); }));
  program.Settle(30);
  apptest::StandinProgram::Shot("BG_DEVTOOLS_LOTTERY_SHOT");
}

}  // namespace
