// The reward pop-up and the novice reward pop-up in the program on the shipped assets: each opens
// over the main screen with its amounts laid out. BG_REWARD_SHOT_<VIEW> keeps a picture.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "frame/ports.h"
#include "game_session.h"
#include "platform/media/image_codec.h"
#include "platform/media/texture.h"
#include "platform/net/http.h"
#include "platform/render/render.h"
#include "platform/ui/graphic.h"
#include "reward/cashout/qn_novice_task_reward_view.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_ui_manager.h"
#include "standin/backend.h"
#include "standin/reward_endpoints.h"
#include "support/standin_fixture.h"

namespace {

using reward::SceneCommonType;

class Host : public platform::Component {};

struct Program {
  Program() {
    standin::Options options;
    options.dataDir = bgtest::SourceDir() / "tools" / "data";
    backend = std::make_unique<standin::Backend>(options);
    standin::InstallRewardEndpoints(*backend);
    started = backend->Start(0);
    reward::SDKConfig::Instance().loginConfig.customHost = backend->BaseUrl();
    reward::FrameConst::loginInfo.emplace();
    reward::FrameConst::AdHeader = R"({"deviceId":"reward-shots-1"})";
    if (!frame::ports::RequestHost()) {
      Host* host = platform::GameObject::Create("RequestHost")->AddComponent<Host>();
      frame::ports::RequestHost.Set([host]() -> platform::Component* { return host; });
    }
  }
  ~Program() {
    platform::Http::Current().AbandonAll();
    backend->Stop();
  }
  void Settle() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    session.engine.Step(1);
    while (platform::Http::Current().InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
      platform::Http::Current().Wait(std::chrono::milliseconds(2));
      session.engine.Step(1);
    }
    session.engine.Step(30);
  }
  // The picture of the screen now; kept where the variable says.
  platform::Texture Shot(const char* env) {
    platform::Texture shot;
    EXPECT_TRUE(platform::Renderer::Backend().Screenshot(shot));
    if (const char* path = std::getenv(env)) platform::SavePng(shot, path);
    return shot;
  }
  static platform::GameObject* View(SceneCommonType type) {
    return reward::SDKUIManager::Instance().GetCommonView(type);
  }
  // The shown text of a child, "" when it is missing or hidden.
  static std::string TextOf(SceneCommonType type, const std::string& path) {
    platform::GameObject* view = View(type);
    platform::Transform* t = view ? view->transform().Find(path) : nullptr;
    if (!t || !t->gameObject().activeInHierarchy()) return "";
    platform::Text* text = t->gameObject().GetComponent<platform::Text>();
    return text ? text->text() : "";
  }

  apptest::GameSession session{540, 960};
  std::unique_ptr<standin::Backend> backend;
  bool started = false;
};

TEST(RewardViewShots, TheRewardAndNoviceRewardPopupsOpenOverTheMainScreen) {
  Program program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture main;
  ASSERT_TRUE(program.session.ReachMain(main));
  const auto money = [](double v) { return reward::DoubleExtensions::ToCurrencyString(v, true); };

  reward::cashout::QnRewardView::ShowView(1250, 30, true, "PopupBox");
  program.Settle();
  ASSERT_NE(Program::View(SceneCommonType::RewardView), nullptr);
  EXPECT_EQ(Program::TextOf(SceneCommonType::RewardView, "Panel/balanceContent/balanceTxt"), money(1250));
  EXPECT_EQ(Program::TextOf(SceneCommonType::RewardView, "Panel/bonusContent/bonusTxt"), money(30));
  EXPECT_EQ(Program::TextOf(SceneCommonType::RewardView, "Panel/doubleBtn/Label"), "x2 Double");
  EXPECT_EQ(Program::TextOf(SceneCommonType::RewardView, "Panel/claimBtn/Label"), "");
  const platform::Texture popup = program.Shot("BG_REWARD_SHOT_POPUP");
  EXPECT_LT(apptest::Brightness(popup, 30, 60), apptest::Brightness(main, 30, 60));
  reward::SDKUIManager::Instance().DestroyView(SceneCommonType::RewardView);

  reward::FrameConst::loginInfo->accountDto.symbol = "$";
  reward::QnNewUserAmount amount;
  amount.rewardType = 1;
  amount.cash = 0.5;
  reward::cashout::QnNoviceTaskRewardView::Show(amount);
  program.Settle();
  platform::GameObject* novice =
      reward::SDKUIManager::Instance().GetExtendsView(reward::ExtendsSceneType::NoviceTaskReward);
  ASSERT_NE(novice, nullptr);
  platform::Text* text =
      novice->transform().Find("Panel/amountText")->gameObject().GetComponent<platform::Text>();
  EXPECT_EQ(text->text(), "$" + money(0.5));
  program.Shot("BG_REWARD_SHOT_NOVICE");
  EXPECT_FALSE(program.session.Logs().Contains("SDKUIManager: cannot open"));
}

}  // namespace
