/*
 * Shows the block when a level qualifies and hides it again once it is tapped. OnInit checks the
 * current level and subscribes to later changes; OnClick opens the pick and stores the level,
 * which makes Qualifies refuse that level from then on. updateBtnStatus can only show the block,
 * so hiding is left to OnInit and OnClick.
 */
#include "reward/ingame/block_scatter.h"

#include <string>

#include "game/panels/panel_manager.h"
#include "game/screens/player_data.h"
#include "reward/ingame/game_util.h"
#include "reward/ingame/ingame_const.h"
#include "reward/ingame/panel_scatter.h"

namespace reward {

bool BlockScatter::Qualifies(int level) {
  // With 7 stored, level 7 is refused, 8 and 9 miss the step of three, and 10 passes because (10 -
  // 4) % 3 is 0.
  return level >= kFirstLevel && (level - kFirstLevel) % kEvery == 0 &&
         game::PlayerData::I().ScatterLastLv() < level;
}

void BlockScatter::OnInit() {
  Root().SetActive(false);
  game::PlayerData& pd = game::PlayerData::I();
  updateBtnStatus(pd.CurLevel());
  if (platform::GameObject* obj = module->Obj()) {
    game::PlayerData::Subscribe(pd.CurLevelAction, *obj, [](int level) {
      BlockScatter& self = BlockScatter::Instance();
      if (!self.Bound()) return;
      self.updateBtnStatus(level);
      self.module->Find(kMarker).SetActive(true);
    });
  }
  Root().OnClick([] { BlockScatter::Instance().OnClick(); }, true);
  Listen<>(ingame::kScatterGuideMessage, [] { BlockScatter::Instance().OnGuide(); });
}

void BlockScatter::updateBtnStatus(int level) {
  if (Qualifies(level)) Root().SetActive(true);
}

bool BlockScatter::Visible() const {
  platform::GameObject* obj = module ? module->Obj() : nullptr;
  return obj && obj->activeSelf();
}

void BlockScatter::OnClick() {
  if (GameUtil* util = GameUtil::Instance()) util->HideGuideMask();
  game::PanelManager::ShowPanel(PanelScatter::kPanelName, {}, false);
  Root().SetActive(false);
  game::PlayerData& pd = game::PlayerData::I();
  pd.SetScatterLastLv(pd.CurLevel());
}

void BlockScatter::OnGuide() {
  // Visible also proves that the module and its object exist, which the dereference below needs.
  if (!Visible()) return;
  module->Find(kMarker).SetActive(false);
  if (GameUtil* util = GameUtil::Instance())
    util->ShowGuideMask(*module->Obj(), std::string(PanelScatter::kPanelName), 0, std::string(kGuideDesc));
}

}  // namespace reward
