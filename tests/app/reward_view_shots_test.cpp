// The reward pop-up, the novice reward pop-up and the settlement in the program on the shipped
// assets: each opens over the main screen with its amounts laid out. BG_REWARD_SHOT_<VIEW> keeps a
// picture.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/ports.h"
#include "platform/media/texture.h"
#include "platform/ui/graphic.h"
#include "reward/cashout/qn_novice_task_reward_view.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/cashout/qn_settlement_view.h"
#include "reward/cashout/settlement_model.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/user_score_info.h"
#include "standin_program.h"

namespace {

using reward::SceneCommonType;

struct Program : apptest::StandinProgram {
  Program() { UseStandin(R"({"deviceId":"reward-shots-1"})"); }
  static platform::GameObject* View(SceneCommonType type) {
    return reward::SDKUIManager::Instance().GetCommonView(type);
  }
  static std::string TextOf(SceneCommonType type, const std::string& path) {
    return StandinProgram::TextOf(View(type), path);
  }
};

TEST(RewardViewShots, TheRewardAndNoviceRewardPopupsOpenOverTheMainScreen) {
  Program program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  // The bare main screen is kept as the reference for the brightness comparison below.
  platform::Texture main;
  ASSERT_TRUE(program.session.ReachMain(main));
  // Expected amounts go through the currency formatter itself, so these checks are about which
  // amount lands in which text, not about how it is written.
  const auto money = [](double v) { return reward::DoubleExtensions::ToCurrencyString(v, true); };

  // The two amounts differ so that a mix-up would show: 1250 belongs in the balance text and 30 in
  // the bonus text.
  reward::cashout::QnRewardView::ShowView(1250, 30, true, "PopupBox");
  program.Settle();
  ASSERT_NE(Program::View(SceneCommonType::RewardView), nullptr);
  EXPECT_EQ(Program::TextOf(SceneCommonType::RewardView, "Panel/balanceContent/balanceTxt"), money(1250));
  EXPECT_EQ(Program::TextOf(SceneCommonType::RewardView, "Panel/bonusContent/bonusTxt"), money(30));
  EXPECT_EQ(Program::TextOf(SceneCommonType::RewardView, "Panel/doubleBtn/Label"), "x2 Double");
  EXPECT_EQ(Program::TextOf(SceneCommonType::RewardView, "Panel/claimBtn/Label"), "");
  const platform::Texture popup = program.Shot("BG_REWARD_SHOT_POPUP");
  // The same point is compared in both pictures, and it must be darker once the pop-up's cover
  // lies over the main screen.
  EXPECT_LT(apptest::Brightness(popup, 30, 60), apptest::Brightness(main, 30, 60));
  // Removed before the next pop-up opens, so that the novice picture does not show both.
  reward::SDKUIManager::Instance().DestroyView(SceneCommonType::RewardView);

  // The symbol is set by hand to fix the prefix of the novice amount: a cash value of 0.5 must
  // read as "$" followed by the formatted 0.5.
  reward::FrameConst::loginInfo->accountDto.symbol = "$";
  // Without a bonus-pool record the cash shows as it comes (a record's rate would convert it).
  reward::UserScoreInfo::coinInfo.reset();
  reward::QnNewUserAmount amount;
  amount.rewardType = 1;
  amount.cash = 0.5;
  reward::cashout::QnNoviceTaskRewardView::Show(amount);
  program.Settle();
  // This pop-up is registered among the extension scenes, so the `View` helper, which asks for
  // common scenes, cannot fetch it.
  platform::GameObject* novice =
      reward::SDKUIManager::Instance().GetExtendsView(reward::ExtendsSceneType::NoviceTaskReward);
  ASSERT_NE(novice, nullptr);
  platform::Text* text =
      novice->transform().Find("Panel/amountText")->gameObject().GetComponent<platform::Text>();
  EXPECT_EQ(text->text(), "$" + money(0.5));
  program.Shot("BG_REWARD_SHOT_NOVICE");
  EXPECT_FALSE(program.session.Logs().Contains("SDKUIManager: cannot open"));
}

TEST(RewardViewShots, TheAchievementClaimOpensTheSettlementWithItsDoubleOffer) {
  Program program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture main;
  ASSERT_TRUE(program.session.ReachMain(main));
  const auto money = [](double v) { return reward::DoubleExtensions::ToCurrencyString(v, true); };

  // As the game screen's achievement counter asks when a step is reached.
  int answered = 0;
  // The callback only counts. It must have run exactly once while the settlement is still open and
  // unclaimed, so the game is answered without waiting for the player's choice.
  game::ShowAchieveReward([&answered] { ++answered; });
  program.Settle();
  EXPECT_EQ(answered, 1);
  platform::GameObject* view = reward::SDKUIManager::Instance().GetView(reward::SceneType::Settlement);
  ASSERT_NE(view, nullptr);
  // The settlement view serves as the screen, but the model must remember the achievement as the
  // scene that asked for it.
  EXPECT_EQ(reward::cashout::SettlementModel::sceneType, reward::SceneType::Achievement);
  // Holds on to the view found above and is used again after the claim, so the claim has to update
  // this same view rather than open another.
  const auto textAt = [view](const std::string& path) { return apptest::StandinProgram::TextOf(view, path); };
  // The single award is 5, and the x2 offer turns it into the 10 expected after the claim.
  EXPECT_EQ(textAt("root/awardLayout/awardTxt"), money(5));
  EXPECT_EQ(textAt("root/closeBtn/Label"), "No thanks");
  EXPECT_EQ(textAt("root/getBtn/getLayout/doubleIcon"), "x2");
  const platform::Texture settlement = program.Shot("BG_REWARD_SHOT_SETTLEMENT");
  EXPECT_LT(apptest::Brightness(settlement, 30, 60), apptest::Brightness(main, 30, 60));
  EXPECT_FALSE(program.session.Logs().Contains("SDKUIManager: cannot open"));
  EXPECT_EQ(program.session.Logs().Count(platform::LogType::Warning, "QnSettlementView"), 0u);

  // The claim plays the simulated advertisement, and the stand-in pays the double.
  view->GetComponent<reward::cashout::QnSettlementView>()->GetAward();
  // Settles up to 20 times and stops as soon as the doubled amount shows. If it never comes, the
  // loop still ends and the expectation below reports it.
  for (int i = 0; i < 20 && textAt("root/awardLayout/awardTxt") != money(10); ++i) program.Settle();
  EXPECT_EQ(textAt("root/awardLayout/awardTxt"), money(10));
  // The balance line must show the full doubled award of 10, not just the 5 added by the
  // advertisement.
  EXPECT_EQ(textAt("root/balanceLayout/balanceTxt"), money(10));
  // Once the award is paid there is nothing left to decline, so "No thanks" has to be gone from
  // the button.
  EXPECT_EQ(textAt("root/closeBtn/Label"), "");
  program.Shot("BG_REWARD_SHOT_SETTLED");
}

}  // namespace
