/*
 * Drops collection items as pops are counted and shows each one in a pop-up whose item flies to
 * the block. OnStep counts pop messages up to a threshold kept in the player data, asks the album
 * for an item, opens the pop-up and adds the item to the album. The pop-up's Enable hook fills it
 * in and schedules the flight. The collecting flag goes up in OnStep and comes down when the
 * flight ends, so each way out of that sequence has to lower it.
 */
#include "reward/ingame/block_collect.h"

#include <memory>
#include <string>

#include "frame/audio/au_manager.h"
#include "frame/delay_scheduler.h"
#include "frame/game_globals.h"
#include "frame/game_log.h"
#include "game/board/bubble_types.h"
#include "game/effects/effect_player.h"
#include "game/panels/panel_manager.h"
#include "game/panels/panel_node.h"
#include "game/screens/player_data.h"
#include "platform/anim/animator.h"
#include "reward/ingame/collection_album.h"
#include "reward/ingame/panel_collection.h"

namespace reward {

using game::HookKind;
using game::PanelManager;
using game::PanelNode;
using game::PanelValue;

BG_REGISTER_BLOCK(BlockCollect);

// Ids above 100 are special items numbered from 1 again: 103 becomes the prefix and 3, while 100
// stays 100.
std::string BlockCollect::ItemName(int id) {
  return id > 100 ? std::string(kSpecialPrefix) + std::to_string(id - 100) : std::to_string(id);
}

bool BlockCollect::CollectingNow() {
  // Exists comes first so that asking does not create the block.
  return Exists() && Instance().Collecting();
}

void BlockCollect::BindHooks(game::PanelBinding<BlockCollect>& b) {
  b.Hook(HookKind::Init, "CollItem",
         [](BlockCollect& s, PanelNode& n, const PanelValue&) { s.OnInitCollItem(n); });
  b.Hook(HookKind::Enable, "CollItem", [](BlockCollect& s, PanelNode& n, const PanelValue& p) {
    s.OnEnableCollItem(n, static_cast<int>(game::ConvertValue<std::int64_t>(p)));
  });
}

void BlockCollect::OnInit() {
  // A flight that a gone screen never ended does not hold the board's pops.
  collecting = false;
  CollectionAlbum::Init();
  getNextIdx(true);
  RegisterPopup(std::string(kItemPopup), kItemPath);
  if (platform::GameObject* obj = module->Obj()) {
    game::PlayerData::Subscribe(game::PlayerData::I().CollectionsAction, *obj, [](const std::string&) {
      BlockCollect& self = BlockCollect::Instance();
      if (self.Bound()) self.updateNumIcon();
    });
  }
  updateNumIcon();
  Root().OnClick([] { PanelManager::ShowPanel(PanelCollection::kPanelName); });
  Listen<>(game::kCollectPopMessage, [] { BlockCollect::Instance().OnStep(); });
}

// Binding again leaves a threshold that is already set untouched, so re-entering the screen does
// not push the next drop further away.
void BlockCollect::getNextIdx(bool isInit) {
  game::PlayerData& pd = game::PlayerData::I();
  if (pd.CollIdxNext() < 1) {
    pd.SetCollIdxNext(kFirstDrop);
  } else if (!isInit) {
    pd.SetCollIdxNext(pd.CollIdxNext() + frame::GameGlobals::Random(kEvery, kEvery));
  }
}

void BlockCollect::updateNumIcon() {
  module->Find(kCountText).SetText(CollectionAlbum::totalCount());
}

void BlockCollect::OnStep() {
  game::PlayerData& pd = game::PlayerData::I();
  pd.SetCollIdx(pd.CollIdx() + 1);
  if (pd.CollIdx() < pd.CollIdxNext()) return;
  // Moved on before the item is known: when the album has none to give, the count would otherwise
  // stay past the threshold and ask again on each pop.
  getNextIdx(false);
  const int id = CollectionAlbum::GetNextItemIdx();
  if (id < 1) return;
  collecting = true;
  frame::AuManager::PlaySound(kCollectSound, 1);
  PanelNode& shown = PanelManager::ShowPanel(kItemPopup, PanelValue(std::int64_t{id}));
  // No pop-up means no flight to end the wait: the board would hold every later pop.
  if (PanelManager::IsEmptyNode(shown)) collecting = false;
  CollectionAlbum::Add(id);
}

// Saves the layout transforms, since the flight moves the item and shrinks the image;
// OnEnableCollItem restores them for the next showing.
void BlockCollect::OnInitCollItem(PanelNode& node) {
  if (platform::GameObject* item = node.Find(kItem).Target())
    game::EffectPlayer::StashGoTrans(*item, false, false);
  if (platform::GameObject* img = node.Find(kItemImage).Target())
    game::EffectPlayer::StashGoTrans(*img, false, false);
}

void BlockCollect::OnEnableCollItem(PanelNode& node, int id) {
  platform::Animator* anim = node.Obj() ? node.Obj()->GetComponent<platform::Animator>() : nullptr;
  if (anim) anim->SetEnabled(true);
  const std::string name = ItemName(id);
  node.Find(kNameText).SetText(name);
  frame::GameLog::Log("BlockCollect: item collected", name);
  node.Find(kItemImage).SetSprite(std::string(kSpritePrefix) + name);
  platform::GameObject* item = node.Find(kItem).Target();
  platform::GameObject* img = node.Find(kItemImage).Target();
  if (item) game::EffectPlayer::UnstashGoTrans(*item, false, -1);
  platform::Vector3 scale = platform::Vector3::one();
  if (img) {
    scale = game::EffectPlayer::GetStashScale(*img);
    img->transform().SetLocalScale(scale);
  }
  platform::Vector3 target{};
  if (platform::GameObject* root = module ? module->Obj() : nullptr) target = root->transform().position();
  std::weak_ptr<void> alive = node.Alive();
  PanelNode* popup = &node;
  platform::Ref<platform::Animator> animRef(anim);
  platform::Ref<platform::GameObject> itemRef(item), imgRef(img);
  frame::DelayScheduler::Schedule(kShowSeconds, [alive, popup, animRef, itemRef, imgRef, target, scale] {
    // The popup is a plain pointer, so it is used only while alive has not expired; the flag is
    // lowered either way.
    auto done = [alive, popup] {
      BlockCollect::Instance().collecting = false;
      if (!alive.expired()) popup->ClosePanel(false);
    };
    // Switched off so that its animation does not overwrite the transforms during the flight; the
    // next showing switches it on again.
    if (platform::Animator* a = animRef.Get()) a->SetEnabled(false);
    platform::GameObject* it = itemRef.Get();
    if (!it || alive.expired()) {
      done();
      return;
    }
    if (platform::GameObject* im = imgRef.Get())
      game::EffectPlayer::MoveScaleTo(*im, std::nullopt, scale * kEndScale, kFlySeconds, false, 0, true);
    // The item's move ends the wait; the image's shrinking runs alongside and its end is not
    // awaited.
    game::EffectPlayer::MoveScaleTo(*it, target, std::nullopt, kFlySeconds, false, 0, false).Then(done);
  });
}

}  // namespace reward
