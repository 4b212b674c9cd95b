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
#include "platform/ui/selectable.h"
#include "reward/core/frame_const.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_ui_manager.h"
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
  EXPECT_TRUE(SceneChild("Canvas/Feature/Viewport/Content/PointsMallEntrance")->activeSelf())
      << "the entrances refreshed after login";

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

  // A feature from its button: the phone lottery.
  Press("WithdrawPage");
  ASSERT_TRUE(program.SettleUntil([] { return ExtendsShown(ExtendsSceneType::LuckyDrawPhone); }));
  program.Settle(30);
  apptest::StandinProgram::Shot("BG_DEVTOOLS_LOTTERY_SHOT");
}

}  // namespace
