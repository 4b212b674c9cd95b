/*
 * Draws the album's progress and pays the three step boxes. OnInit builds the cells and wires the
 * buttons once; OnActivate redraws everything from the album and the stored box flags, and runs
 * again after a payout. A tap on a box goes through OnBoxClick: the running flag is set, a video
 * plays, the stored flag is written, and the gold is added when the coin effect ends. The
 * callbacks can outlive the panel, so they test its weak token before using it, while the payout
 * itself needs just the player data.
 */
#include "reward/ingame/panel_collection.h"

#include <string>
#include <vector>

#include "frame/audio/au_manager.h"
#include "frame/common_ext.h"
#include "frame/game_globals.h"
#include "frame/ui_coord.h"
#include "game/effects/effect_player.h"
#include "game/effects/special_block_anim.h"
#include "game/panels/panel_manager.h"
#include "game/panels/panel_node.h"
#include "game/screens/player_data.h"
#include "platform/anim/animator.h"
#include "platform/ui/graphic.h"
#include "reward/ingame/ad_helper.h"
#include "reward/ingame/block_base.h"
#include "reward/ingame/block_collect.h"
#include "reward/ingame/collection_album.h"
#include "reward/ingame/game_config.h"
#include "reward/ingame/reward_bridge.h"

namespace reward {

using game::HookKind;
using game::PanelManager;
using game::PanelNode;
using game::PanelValue;
using game::UIElement;

BG_REGISTER_PANEL(PanelCollection);

namespace {

std::string Step(std::string_view prefix, int n) {
  return std::string(prefix) + std::to_string(n);
}

std::string Money(int coins) {
  return frame::CommonExt::Trim000(frame::CommonExt::CurrencyFmt(coins));
}

// Counts map entries, one per item id, so duplicates of an item do not move the progress.
int Distinct() {
  return static_cast<int>(CollectionAlbum::normalItems().size());
}

}  // namespace

// The hook names are the pop-up names registered in OnInit with a capital first letter; a change
// to one needs the same change to the other.
void PanelCollection::Bind(game::PanelBinding<PanelCollection>&) {
  using Host = PopupHost<PanelCollection>;
  Host::Hook(HookKind::Enable, "CollectionBox", &PanelCollection::OnEnableCollectionBox);
  Host::Hook(HookKind::Init, "CollectionHelp", &PanelCollection::OnInitCollectionHelp);
}

// The stored flag, with n counted from 1. A missing entry reads as 0, so an untouched box is
// unclaimed.
bool PanelCollection::Claimed(int n) {
  return game::PlayerData::I().GetCollBoxList(std::int64_t{n}, 0) > 0;
}

void PanelCollection::OnInit() {
  PopupHost<PanelCollection>::Register(popups_, std::string(kBoxPopup), kBoxPath);
  PopupHost<PanelCollection>::Register(popups_, std::string(kHelpPopup), kHelpPath);
  UIElement& grid = module->Find(kGrid);
  UIElement& pref = module->Find(kCellPref);
  pref.SetActive(false);
  if (platform::Transform* t = grid.transform()) {
    // The children are collected first, because destroying them at once while walking by index
    // would shift the ones still to be visited.
    std::vector<platform::GameObject*> old;
    for (int i = 0; i < t->childCount(); ++i) old.push_back(&t->GetChild(i)->gameObject());
    for (platform::GameObject* go : old) platform::DestroyImmediate(go);
  }
  for (int i = 0; i < kCells; ++i) {
    UIElement cell = pref.Clone(&grid);
    cell.SetActive(true);
    // The alias lets OnActivate find a clone by its number, since the clones all come from one
    // prefab. The numbers run from 0, collCell0 to collCell23.
    module->Cache(Step(kCellAlias, i), cell);
    cell.OnClick([] { PanelManager::ShowPanel(kHelpPopup); });
  }
  module->Find(kHelpButton).OnClick([] { PanelManager::ShowPanel(kHelpPopup); });
  module->Find(kBoxButton).OnClick([] { PanelManager::ShowPanel(kBoxPopup); });
  const bool audit = RewardBridge::AuditMode();
  module->Find(kAuditShown).SetActive(audit);
  module->Find(kAuditHidden).SetActive(!audit);
  for (int n = 1; n <= kBoxes; ++n) module->Find(Step(kStepPrefix, n)).OnClick([this, n] { OnBoxClick(n); });
  CollectionAlbum::Init();
  module->Find(PanelNode::kClosePath).OnClick([] { RewardBridge::OpenPopupBox(); });
}

// The animator follows the click state, so a box that cannot be tapped does not animate either.
void PanelCollection::SetStepButton(int n, bool clickable) {
  UIElement& button = module->Find(Step(kStepPrefix, n));
  button.CanClick(clickable);
  if (auto* anim = button.GetComponent<platform::Animator>()) anim->SetEnabled(clickable);
}

void PanelCollection::OnActivate() {
  if (RewardBridge::AuditMode()) module->Find(kBoxButton).SetActive(false);
  const auto& owned = CollectionAlbum::normalItems();
  for (int i = 0; i < kCells; ++i) {
    // Item ids start at 1 and cells at 0, so cell 0 shows item 1 and cell 23 shows item 24.
    const int id = i + 1;
    UIElement& cell = module->Find(Step(kCellAlias, i));
    auto it = owned.find(id);
    const bool has = it != owned.end();
    cell.Find(kOwned).SetActive(has);
    cell.Find(kLocked).SetActive(!has);
    if (has) {
      cell.Find(kOwnedIcon).SetSprite(std::string(BlockCollect::kSpritePrefix) + std::to_string(id));
      cell.Find(kOwnedCount).SetText(it->second);
    } else {
      cell.Find(kLockedIcon)
          .SetSprite(std::string(BlockCollect::kSpritePrefix) + std::to_string(id) +
                     std::string(BlockCollect::kLockedSuffix));
    }
  }
  const int c = Distinct();
  if (auto* fill = module->Find(kProgressFill).GetComponent<platform::Image>())
    fill->fillAmount = static_cast<float>(c) / kCells;
  module->Find(kProgressText).SetText(std::to_string(c) + std::string(kSeparator) + std::to_string(kCells));
  bool hinted = false;
  // One round more than there are boxes: the fourth has a hint but no button. One hint shows, that
  // of the first unmet step. With 13 different items, steps 6 and 12 are met and hint 3 shows;
  // from 18 items on hint 4 shows, so collectionRewards needs a fourth entry.
  for (int n = 1; n <= kBoxes + 1; ++n) {
    if (n <= kBoxes) {
      const bool claimed = Claimed(n);
      // From the stored flag alone: a video that never answered leaves no dead button.
      claiming[static_cast<std::size_t>(n - 1)] = false;
      // For box 2 this asks for at least 12 different items and no stored claim.
      SetStepButton(n, !claimed && c >= kStepItems * n);
      module->Find(Step(kStepPrefix, n)).Find(kClaimedMark).SetActive(claimed);
    }
    const bool unmet = n > kBoxes || c < kStepItems * n;
    UIElement& hint = module->Find(Step(kHintPrefix, n));
    hint.SetActive(unmet && !hinted);
    if (unmet && !hinted) {
      hint.SetText(Money(GameConfig::collectionRewards[static_cast<std::size_t>(n - 1)]));
      hinted = true;
    }
  }
}

// Takes a box number from 1 to kBoxes. The item threshold is not tested here: the method relies on
// OnActivate leaving the button clickable just for a reached step.
void PanelCollection::OnBoxClick(int n) {
  const auto at = static_cast<std::size_t>(n - 1);
  if (n < 1 || n > kBoxes || Claimed(n) || claiming[at]) return;
  // Set before the video is requested, so a second tap during playback returns at the check above.
  claiming[at] = true;
  SetStepButton(n, false);
  std::weak_ptr<void> alive = module->Alive();
  // Gives the tap back after an unwatched or failed video. A box that has been claimed meanwhile
  // keeps its button off.
  auto failed = [this, alive, n, at] {
    if (alive.expired()) return;
    claiming[at] = false;
    SetStepButton(n, !Claimed(n));
  };
  AdHelper::ShowVideo(std::string(kVideoPlacement))
      .Then([this, alive, n, at, failed](bool watched) {
        // Reopening the panel clears the running flag, so two videos for one box can both report
        // back. The stored flag is asked again here, and the second one pays nothing.
        if (!watched || Claimed(n)) {
          failed();
          return;
        }
        frame::AuManager::PlaySound(block::kCoinSound, 1);
        // Written before the coin effect starts, so the box already counts as claimed while the
        // gold is still on its way.
        game::PlayerData::I().SetCollBoxList(n);
        const int reward = GameConfig::collectionRewards[at];
        // Stays at the origin when the panel is gone; the score text then starts from there.
        platform::Vector3 at3{};
        if (!alive.expired())
          if (platform::Transform* t = module->Find(Step(kStepPrefix, n)).transform()) at3 = t->position();
        game::EffectPlayer::PlayCoinEffect(platform::Vector3{}, frame::GameGlobals::GetGoldTarget(),
                                           std::string(block::kCoinKind), block::kCoinEmit)
            .Then([this, alive, reward, at] {
              game::PlayerData& pd = game::PlayerData::I();
              // Comes before the token test: the gold is credited even if the panel went during
              // the effect, and just the redraw is skipped.
              pd.SetGold(pd.Gold() + static_cast<float>(reward));
              if (alive.expired()) return;
              claiming[at] = false;
              OnActivate();
            });
        game::SpecialBlockAnim::MinerScoreAnim(
            frame::UICoord::World2CanvasG(at3 - platform::Vector3{0, 1, 0}), "+" + Money(reward));
      })
      .Catch([failed](std::exception_ptr) { failed(); });
}

// Child k of the list pairs special item kFirstSpecial + k with target k, so the list needs at
// least kBoxes children in that order.
void PanelCollection::OnEnableCollectionBox(PanelNode& node, const PanelValue&) {
  UIElement& list = node.Find(kBoxList);
  for (int k = 0; k < kBoxes; ++k) {
    list.GetChild(k).SetText(std::to_string(CollectionAlbum::Count(CollectionAlbum::kFirstSpecial + k)) +
                             std::string(kSeparator) +
                             std::to_string(GameConfig::specialItemTargets[static_cast<std::size_t>(k)]));
  }
}

void PanelCollection::OnInitCollectionHelp(PanelNode& node, const PanelValue&) {
  const bool audit = RewardBridge::AuditMode();
  node.Find(kHelpAuditShown).SetActive(audit);
  for (std::string_view name : kHelpAuditHidden) node.Find(name).SetActive(!audit);
}

}  // namespace reward
