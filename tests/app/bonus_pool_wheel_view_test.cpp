// The bonus pool and the new lucky wheel in the program on the shipped assets, against the
// stand-in seeded from tools/data, as a new player meets them: the balance from the pool's record,
// the game screen's bonus entrance with its total and countdown, the pool's screen and its
// withdrawal records, and the wheel opened as a won level opens it, spun onto the stand-in's slot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/board/ui_game.h"
#include "platform/media/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/qn_bonus_pool_entrance.h"
#include "reward/extensions/tasks/qn_bonus_pool_record_view.h"
#include "reward/extensions/tasks/qn_bonus_pool_view.h"
#include "reward/extensions/tasks/qn_new_wheel_model.h"
#include "reward/extensions/tasks/qn_new_wheel_view.h"
#include "reward/ingame/reward_bridge.h"
#include "standin/backend.h"
#include "standin_program.h"

namespace {

using reward::ExtendsSceneType;

template <class View>
View* Shown(ExtendsSceneType type) {
  platform::GameObject* go = reward::SDKUIManager::Instance().GetExtendsView(type);
  return go && go->activeInHierarchy() ? go->GetComponent<View>() : nullptr;
}

TEST(BonusPoolWheelViews, ANewPlayerMeetsThePoolItsRecordsAndTheWheelInTheProgram) {
  apptest::StandinProgram program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture before;
  ASSERT_TRUE(program.session.ReachMain(before));
  program.UseStandin(R"({"deviceId":"desktop-device","packageName":"bubblegame.desktop","timestamp":"1"})");
  program.backend->WithState([](standin::State& state) {
    state["rebate"]["stampWindowSeconds"] = 1000000000;
    state["rebate"]["users"]["desktop-device"] = {{"coins", 2500}, {"bonus", 0}, {"count", 0}};
    state["new_wheel"]["fixedSlot"] = 101;
  });
  reward::UserScoreInfo::InitUserScoreInfo();
  program.Settle();
  ASSERT_TRUE(reward::UserScoreInfo::coinInfo);
  EXPECT_EQ(reward::UserScoreInfo::coinInfo->coin, 2500);
  EXPECT_DOUBLE_EQ(reward::UserScoreInfo::GetTotalBonus(), 15500);

  ASSERT_TRUE(program.session.PlayFromMain(0, 0));
  program.Settle(100);
  // The gift event's first pop-up stands over the game screen; the player closes it.
  reward::SDKUIManager::Instance().DestroyView(ExtendsSceneType::OnlineShopGiftSelection);
  program.session.engine.Step(2);
  platform::Transform* entranceT = game::UIGame::I()->transform().Find("BonusEntrance");
  ASSERT_NE(entranceT, nullptr);
  ASSERT_TRUE(entranceT->gameObject().activeInHierarchy());
  auto* entrance = entranceT->gameObject().GetComponent<reward::QnBonusPoolEntrance>();
  ASSERT_NE(entrance, nullptr);
  EXPECT_EQ(entrance->bonusTxt->text(), "15.5K");
  // Yesterday's 12000 units are 1.2 at rate 10000, above the minimum 1: nothing to count down to.
  EXPECT_FALSE(entrance->timeTex->transform().parent()->gameObject().activeSelf());
  apptest::StandinProgram::Keep("BG_BONUS_ENTRANCE_SHOT");

  entrance->GetComponent<platform::Button>()->onClick.Invoke();
  program.Settle();
  auto* pool = Shown<reward::QnBonusPoolView>(ExtendsSceneType::BonusPool);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->todayCoin->text(), "12K");
  EXPECT_EQ(pool->todayAmount->text(), "RM1.2");
  EXPECT_EQ(pool->tomorrowCoin->text(), "3.5K");
  EXPECT_TRUE(pool->withdrawBtn->gameObject().activeSelf());
  const platform::Texture poolShot = apptest::StandinProgram::Shot("BG_BONUS_POOL_SHOT");
  EXPECT_LT(apptest::Brightness(poolShot, 10, 10), apptest::Brightness(before, 10, 10));

  pool->recordBtn->onClick.Invoke();
  program.Settle();
  auto* records = Shown<reward::QnBonusPoolRecordView>(ExtendsSceneType::BonusPoolRecord);
  ASSERT_NE(records, nullptr);
  // The seeded history holds nine bonus-pool lines.
  EXPECT_EQ(records->RecordItemContent->childCount(), 10);
  apptest::StandinProgram::Shot("BG_BONUS_RECORD_SHOT");
  records->close->onClick.Invoke();
  program.session.engine.Step(2);
  pool->closeBtn->onClick.Invoke();
  program.session.engine.Step(2);

  // A won level opens the wheel through the reward glue.
  reward::RewardBridge::OpenSlot();
  program.Settle();
  auto* wheel = Shown<reward::QnNewWheelView>(ExtendsSceneType::NewLuckyWheel);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->items.size(), 8u);
  apptest::StandinProgram::Shot("BG_NEW_WHEEL_SHOT");
  // The first spin is free under the first-use guide; otherwise a rewarded video pays for it.
  wheel->isHideAds = true;
  wheel->PlayClick();
  program.Settle(0);
  program.session.engine.Step(60 * 4 + 10);
  EXPECT_EQ(wheel->awardIndex, 0);
  apptest::StandinProgram::Keep("BG_NEW_WHEEL_REST_SHOT");
  program.session.engine.Step(90);
  EXPECT_EQ(reward::QnNewWheelModel::Instance().currentLevel(), 1);
  EXPECT_EQ(program.backend->StateCopy()["rebate"]["users"]["desktop-device"]["coins"], 3000);
  EXPECT_EQ(reward::UserScoreInfo::coinInfo->coin, 3000);
}

}  // namespace
