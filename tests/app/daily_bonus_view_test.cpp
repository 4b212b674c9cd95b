// The daily bonus in the program on the shipped assets, against the stand-in seeded from
// tools/data, as a new player meets it: the entrance bar's button with its marker, the envelope
// panel, its cash-out screen, then the bonus panel with the ranking and the merged records.
#include <gtest/gtest.h>

#include <string>

#include "platform/media/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/ports.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/extensions/tasks/qn_daily_bonus_entrance.h"
#include "reward/extensions/tasks/qn_daily_bonus_view.h"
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

  screen->noviceWithdrawBtn->onClick.Invoke();
  program.Settle(30);
  bool cashOut = false;
  for (reward::SceneCommonType type :
       {reward::SceneCommonType::Withdraw, reward::SceneCommonType::Withdraw_BRL,
        reward::SceneCommonType::Withdraw_IDR, reward::SceneCommonType::Withdraw_PHP,
        reward::SceneCommonType::Withdraw_THB, reward::SceneCommonType::Withdraw_RUB,
        reward::SceneCommonType::Withdraw_TRY, reward::SceneCommonType::Withdraw_NGN}) {
    if (platform::GameObject* page = views.GetCommonView(type); page && page->activeInHierarchy()) {
      cashOut = true;
      apptest::StandinProgram::Keep("BG_DAILY_BONUS_CASHOUT_SHOT");
      views.DestroyView(type);
    }
  }
  EXPECT_TRUE(cashOut) << "the envelope is cashed out through the profile's withdrawal screen";
  program.session.engine.Step(2);
  // The withdrawal screen's own flow is tested with it; here it reports the cash-out taken.
  screen->OnEnvelopeTaken();
  program.session.engine.Step(2);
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
}

}  // namespace
