/*
 * Holds the shared instance and the operations that touch many values at once. Load and Save run
 * over ForEachValue, while ClearAllAction names each action by hand, so a new value needs a line
 * in both places.
 */
#include "game/screens/player_data.h"

#include "frame/count_down.h"

namespace game {

PlayerData& PlayerData::I() {
  static platform::ProcessWide<PlayerData> instance;
  return *instance;
}

void PlayerData::Load() {
  ForEachValue([](auto& value) { value.Load(); });
}

void PlayerData::Save() {
  ForEachValue([](auto& value) { value.Save(); });
}

void PlayerData::ClearAllAction() {
  CreditGuideAction.Clear();
  DiamondGuideAction.Clear();
  CustomGoldGuideAction.Clear();
  GuideAction.Clear();
  SilverCoinAction.Clear();
  GoldCoinAction.Clear();
  DiamondAction.Clear();
  AchieveStepAction.Clear();
  NoviceAction.Clear();
  BonusAction.Clear();
  BonusGuideAction.Clear();
  ClickCountAction.Clear();
  CurLevelAction.Clear();
  GoldAction.Clear();
  GoldAAction.Clear();
  GoldWAction.Clear();
  GoldIdxAction.Clear();
  CollIdxAction.Clear();
  CollIdxNextAction.Clear();
  MyGoldAction.Clear();
  CollectionsAction.Clear();
  CollBoxListAction.Clear();
  OfflineListAction.Clear();
  DailyListAction.Clear();
  CommonListAction.Clear();
  GuideDollarAction.Clear();
  CashOutStateListAction.Clear();
  GameGuideAction.Clear();
  MediaShowAction.Clear();
  NewWheelAction.Clear();
  ScatterLastLvAction.Clear();
}

void PlayerData::InstallOfflineStore() {
  // The lambdas look up I() at each call instead of capturing the instance, so they reach the new
  // one after a process-state reset. Storing a period start also saves the list and fires
  // OfflineListAction.
  frame::CountDownManager::SetOfflineStore(frame::OfflineStore{
      [](const std::string& key, std::int64_t defVal) { return I().GetOfflineList(key, defVal); },
      [](const std::string& key, std::int64_t value) { I().SetOfflineList(key, value); },
  });
}

}  // namespace game
