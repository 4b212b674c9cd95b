// The daily bonus in the program on the shipped assets, against the stand-in seeded from
// tools/data, as a new player meets it: the entrance bar's button with its marker, the envelope
// panel, its cash-out screen filled in and sent, then the bonus panel with the ranking and the
// merged records; then the envelope's reward view and its gift box, as the developer scene opens them.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/media/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/core/ports.h"
#include "reward/core/qn_guide_view_daily_bonus.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/novice_task_model.h"
#include "reward/extensions/tasks/qn_daily_bonus_entrance.h"
#include "reward/extensions/tasks/qn_daily_bonus_view.h"
#include "reward/extensions/tasks/qn_novice_task_view.h"
#include "standin_program.h"

namespace {

using reward::ExtendsSceneType;

reward::QnDailyBonusView* Screen() {
  platform::GameObject* go = reward::SDKUIManager::Instance().GetExtendsView(ExtendsSceneType::DailyBonus);
  return go && go->activeInHierarchy() ? go->GetComponent<reward::QnDailyBonusView>() : nullptr;
}

TEST(DailyBonusViews, ANewPlayerClaimsTheEnvelopeThenSeesTheRankingInTheProgram) {
  apptest::StandinProgram program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture before;
  ASSERT_TRUE(program.session.ReachMain(before));
  program.UseStandin();
  auto& switches = reward::FrameConst::loginInfo->configDto.gameScenesMap;
  switches.daily_bonus = 1;
  switches.new_user_envelope = 1;
  auto& views = reward::SDKUIManager::Instance();
  ASSERT_TRUE(program.session.PlayFromMain(0, 0));
  program.Settle(100);
  // The gift event's first pop-up stands over the game screen; the player closes it.
  views.DestroyView(ExtendsSceneType::OnlineShopGiftSelection);
  program.Settle(10);

  platform::GameObject* button = platform::GameObject::Find("DailyBonusEntrance");
  ASSERT_NE(button, nullptr);
  reward::ports::DailyBonusEntranceFlushUI(*button);
  program.Settle(30);
  auto* entrance = button->GetComponent<reward::QnDailyBonusEntrance>();
  ASSERT_NE(entrance, nullptr);
  ASSERT_TRUE(button->activeInHierarchy());
  EXPECT_TRUE(entrance->tips->activeSelf()) << "the envelope is still open";
  EXPECT_FALSE(entrance->timeTex->gameObject().activeSelf());
  apptest::StandinProgram::Keep("BG_DAILY_BONUS_ENTRANCE_SHOT");

  button->GetComponent<platform::Button>()->onClick.Invoke();
  program.Settle(30);
  reward::QnDailyBonusView* screen = Screen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->noviceObj->activeSelf());
  EXPECT_FALSE(screen->bonusObj->activeSelf());
  apptest::StandinProgram::Shot("BG_DAILY_BONUS_ENVELOPE_SHOT");

  // The profile's currency cashes out to an e-mail: the player types one, confirms and withdraws.
  screen->noviceWithdrawBtn->onClick.Invoke();
  auto emailScreen = [&views]() -> reward::cashout::QnWithdrawView* {
    platform::GameObject* page = views.GetCommonView(reward::SceneCommonType::Withdraw);
    return page && page->activeInHierarchy() ? page->GetComponent<reward::cashout::QnWithdrawView>()
                                             : nullptr;
  };
  ASSERT_TRUE(program.SettleUntil([&] { return emailScreen() != nullptr; }))
      << "the envelope is cashed out through the profile's withdrawal screen";
  reward::cashout::QnWithdrawView* form = emailScreen();
  program.Settle(30);
  if (form->inputBg->activeSelf()) {
    form->emailInput->SetText("new.player@example.com");
    form->btn_ok->onClick.Invoke();
    program.session.engine.Step(2);
  }
  ASSERT_TRUE(form->sendBg->activeSelf());
  apptest::StandinProgram::Keep("BG_DAILY_BONUS_CASHOUT_SHOT");
  const std::size_t applied = program.Requests("/withdraw/apply");
  form->btn_send->onClick.Invoke();
  ASSERT_TRUE(program.SettleUntil([&] { return screen->bonusObj->activeSelf() && !emailScreen(); }));
  program.Settle(30);
  ASSERT_EQ(program.Requests("/withdraw/apply"), applied + 1);
  const auto sent = program.backend->RequestsTo("/main/withdraw/apply");
  const auto body = nlohmann::json::parse(sent.back().body, nullptr, false);
  EXPECT_EQ(body.value("type", std::string()), "new_user_envelope");
  EXPECT_GT(body.value("amount", 0.0), 0);
  EXPECT_TRUE(screen->bonusObj->activeSelf());
  EXPECT_TRUE(screen->withdrawBtn->gameObject().activeSelf());
  EXPECT_FALSE(screen->noviceObj->activeSelf());
  ASSERT_EQ(screen->otherRankText.size(), 3u);
  EXPECT_EQ(screen->otherRankText[0]->text().rfind("Ng***oa", 0), 0u);
  apptest::StandinProgram::Shot("BG_DAILY_BONUS_PANEL_SHOT");

  screen->recordBtn->onClick.Invoke();
  program.Settle(30);
  EXPECT_TRUE(views.IsShow(ExtendsSceneType::DailyBonusRecord));
  apptest::StandinProgram::Keep("BG_DAILY_BONUS_RECORD_SHOT");
  views.DestroyView(ExtendsSceneType::DailyBonusRecord);
  views.DestroyView(ExtendsSceneType::DailyBonus);
  if (auto* guide = platform::FindObjectOfType<reward::QnGuideView_DailyBonus>()) guide->OnNextGuideClick();
  // The start-up's balance went to a refusing port: the envelope's amount needs the pool's rate.
  reward::ports::ReqBonusPool(
      [](const reward::QnAdRebateCoinInfo& record) { reward::UserScoreInfo::coinInfo = record; });
  ASSERT_TRUE(program.SettleUntil([] { return reward::UserScoreInfo::coinInfo.has_value(); }));
  program.Settle(10);

  // The envelope's model opens the novice reward view over the stand-in's offer.
  reward::NoviceTaskModel::Instance().Show(nullptr);
  ASSERT_TRUE(program.SettleUntil([&views] { return views.IsShow(ExtendsSceneType::NoviceTaskReward); }));
  program.Settle(60);
  apptest::StandinProgram::Shot("BG_NOVICE_REWARD_SHOT");
  views.DestroyView(ExtendsSceneType::NoviceTaskReward);
  program.Settle(10);

  // The gift box over the offer the model now holds: a tap opens it into the same reward view.
  ASSERT_TRUE(reward::NoviceTaskModel::Instance().ShowBox());
  program.Settle(60);
  platform::GameObject* boxView = views.GetExtendsView(ExtendsSceneType::NoviceTask);
  ASSERT_NE(boxView, nullptr);
  auto* box = boxView->GetComponent<reward::QnNoviceTaskView>();
  ASSERT_NE(box, nullptr);
  apptest::StandinProgram::Shot("BG_NOVICE_BOX_SHOT");
  box->root->onClick.Invoke();
  program.session.engine.Step(90);
  EXPECT_TRUE(views.IsShow(ExtendsSceneType::NoviceTask));
  apptest::StandinProgram::Keep("BG_NOVICE_BOX_OPEN_SHOT");
  ASSERT_TRUE(program.SettleUntil([&views] {
    return !views.IsShow(ExtendsSceneType::NoviceTask) && views.IsShow(ExtendsSceneType::NoviceTaskReward);
  }));
}

}  // namespace
