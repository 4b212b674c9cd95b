// The seasonal tree, its gift box and guess-the-colour in the program on the shipped assets, against
// the stand-in seeded from tools/data, as a new player meets them: the bar's tree entrance lights
// after won levels and opens the tree screen, a shake opens the gift box whose watched video pays
// the rebate, and the bar's guess-colour entrance opens the game, played to its prize.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/animation.h"
#include "platform/media/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/extensions/tasks/qn_christmas_box_view.h"
#include "reward/extensions/tasks/qn_christmas_task_entrance.h"
#include "reward/extensions/tasks/qn_christmas_task_model.h"
#include "reward/extensions/tasks/qn_christmas_task_view.h"
#include "reward/extensions/tasks/qn_guess_color_view.h"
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

bool RewardPopupShown() {
  platform::GameObject* go =
      reward::SDKUIManager::Instance().GetCommonView(reward::SceneCommonType::RewardView);
  return go && go->activeInHierarchy();
}

TEST(SeasonalGamesViews, ANewPlayerShakesTheTreeOpensTheGiftAndGuessesAColourInTheProgram) {
  apptest::StandinProgram program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture before;
  ASSERT_TRUE(program.session.ReachMain(before));
  program.UseStandin(R"({"deviceId":"desktop-device","packageName":"bubblegame.desktop","timestamp":"1"})");
  program.backend->WithState([](standin::State& state) {
    state["rebate"]["stampWindowSeconds"] = 1000000000;
    state["guess_color"]["fixedType"] = 1;
  });
  auto& views = reward::SDKUIManager::Instance();
  ASSERT_TRUE(program.session.PlayFromMain(0, 0));
  program.Settle(100);
  // The gift event's first pop-up stands over the game screen; the player closes it.
  views.DestroyView(ExtendsSceneType::OnlineShopGiftSelection);
  program.Settle(10);

  platform::GameObject* button = platform::GameObject::Find("ChristmasEntrance");
  ASSERT_NE(button, nullptr);
  auto* entrance = button->GetComponent<reward::QnChristmasTaskEntrance>();
  ASSERT_NE(entrance, nullptr);
  ASSERT_TRUE(button->activeInHierarchy());
  ASSERT_TRUE(entrance->tips);
  EXPECT_FALSE(entrance->tips->activeSelf()) << "no shake yet";

  // Two won levels, as the game's win counts them: the first fetches the tree's configuration
  // (a shake every second level), the second grants a shake.
  reward::QnChristmasTaskModel& model = reward::QnChristmasTaskModel::Instance();
  reward::RewardBridge::AddChristmas();
  ASSERT_TRUE(program.SettleUntil([&model] { return model.level() == 2; }));
  EXPECT_EQ(model.CanShakeTimes(), 0);
  reward::RewardBridge::AddChristmas();
  EXPECT_EQ(model.CanShakeTimes(), 1);
  EXPECT_TRUE(entrance->tips->activeSelf());
  EXPECT_TRUE(entrance->light->gameObject().activeSelf());
  apptest::StandinProgram::Keep("BG_CHRISTMAS_ENTRANCE_SHOT");

  button->GetComponent<platform::Button>()->onClick.Invoke();
  ASSERT_TRUE(program.SettleUntil(
      [] { return Shown<reward::QnChristmasTaskView>(ExtendsSceneType::ChristmasTask) != nullptr; }));
  program.Settle(20);
  auto* tree = Shown<reward::QnChristmasTaskView>(ExtendsSceneType::ChristmasTask);
  ASSERT_NE(tree, nullptr);
  EXPECT_FALSE(entrance->tips->activeSelf()) << "the click clears the tip";
  EXPECT_EQ(tree->currentIndex, 0);
  EXPECT_TRUE(tree->shakeBtn->gameObject().activeSelf());
  EXPECT_FALSE(tree->rewardText->text().empty());
  apptest::StandinProgram::Shot("BG_CHRISTMAS_TREE_SHOT");

  tree->shakeBtn->onClick.Invoke();
  program.session.engine.Step(60);
  auto* box = Shown<reward::QnChristmasBoxView>(ExtendsSceneType::ChristmasReward);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(model.CanShakeTimes(), 0);
  EXPECT_EQ(model.HasShakeTimes(), 1);
  program.session.engine.Step(60 * 4);
  apptest::StandinProgram::Shot("BG_CHRISTMAS_BOX_SHOT");

  // The desktop device's videos play to their end: the gift pays the rebate and the box closes.
  box->boxBtn->onClick.Invoke();
  ASSERT_TRUE(program.SettleUntil([] { return RewardPopupShown(); }));
  EXPECT_EQ(program.Requests("/ad/rebate"), 1u);
  EXPECT_FALSE(Shown<reward::QnChristmasBoxView>(ExtendsSceneType::ChristmasReward));
  program.Settle(30);
  apptest::StandinProgram::Keep("BG_CHRISTMAS_REWARD_SHOT");
  views.DestroyView(reward::SceneCommonType::RewardView);
  tree->closeBtn->onClick.Invoke();
  program.session.engine.Step(2);
  EXPECT_FALSE(Shown<reward::QnChristmasTaskView>(ExtendsSceneType::ChristmasTask));

  platform::GameObject* guess = platform::GameObject::Find("GuessColorEntrance");
  ASSERT_NE(guess, nullptr);
  ASSERT_TRUE(guess->activeInHierarchy());
  guess->GetComponent<platform::Button>()->onClick.Invoke();
  ASSERT_TRUE(program.SettleUntil(
      [] { return Shown<reward::QnGuessColorView>(ExtendsSceneType::GuessColor) != nullptr; }));
  program.Settle(20);
  auto* game = Shown<reward::QnGuessColorView>(ExtendsSceneType::GuessColor);
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->tipsHand->gameObject().activeSelf()) << "a first-time player sees the hand";
  apptest::StandinProgram::Keep("BG_GUESS_COLOR_SHOT");
  game->chooseBtns[1]->onClick.Invoke();
  ASSERT_TRUE(program.SettleUntil([&program] { return program.Requests("/guessColor/reward") == 1; }));
  program.Settle(0);
  program.session.engine.Step(static_cast<int>(60 * 7.6));
  EXPECT_EQ(game->rewardText->text(), "You guessed it!");
  apptest::StandinProgram::Shot("BG_GUESS_COLOR_RESULT_SHOT");
  program.session.engine.Step(60);
  EXPECT_FALSE(Shown<reward::QnGuessColorView>(ExtendsSceneType::GuessColor));
  EXPECT_TRUE(RewardPopupShown());
}

}  // namespace
