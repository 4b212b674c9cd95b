/*
 * Runs a pick-a-prize round from opening to payout. Opening shuffles the prize table onto the
 * items and resets the round; a pick flies a key to an item and then reveals its prize, which is
 * added to a running win. When the last key's reveal clip ends the result pop-up appears, and a
 * watched video closes it and refills the keys for more picks in the same round. Cancelling the
 * pop-up or hiding the panel credits the sum. Delayed steps that touch the panel carry a weak
 * alive token, because the panel can be gone before they run.
 */
#include "reward/ingame/panel_scatter.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "frame/audio/au_manager.h"
#include "frame/common_ext.h"
#include "frame/delay_scheduler.h"
#include "frame/game_globals.h"
#include "frame/game_log.h"
#include "game/effects/effect_player.h"
#include "game/panels/panel_manager.h"
#include "game/panels/panel_node.h"
#include "game/screens/player_data.h"
#include "platform/anim/animator.h"
#include "platform/ui/graphic.h"
#include "reward/ingame/ad_helper.h"
#include "reward/ingame/block_base.h"

namespace reward {

using game::HookKind;
using game::PanelManager;
using game::PanelNode;
using game::PanelValue;
using game::UIElement;

BG_REGISTER_PANEL(PanelScatter);

namespace {

// The mark is kept in the player data under the panel's name, so the guide hand stays hidden at
// later openings once a pick was made.
bool FirstPickDone() {
  return game::PlayerData::I().GetCommonList(PanelScatter::kPanelName, 0) >= 1;
}

bool ScatterShown() {
  PanelNode& n = PanelManager::GetPanel(PanelScatter::kPanelName, false);
  return !PanelManager::IsEmptyNode(n) && n.activeSelf();
}

// A clip of an element; an element without an animator has nothing to wait for.
platform::Promise<void> Clip(UIElement& el, std::string_view clip, float offset) {
  // The promise is already resolved, so a Then chained to it still runs and the result pop-up does
  // not depend on an animator.
  if (!el.GetComponent<platform::Animator>()) return platform::Promise<void>::Resolved();
  return el.PlayAnimP(clip, offset, 1);
}

}  // namespace

// Routes the pop-up's events to members of this panel. The hook name "ScatterEnd" differs in case
// from the panel name "scatterEnd" the pop-up is registered under.
void PanelScatter::Bind(game::PanelBinding<PanelScatter>&) {
  using Host = PopupHost<PanelScatter>;
  Host::Hook(HookKind::Init, "ScatterEnd", &PanelScatter::OnInitScatterEnd);
  Host::Hook(HookKind::Enable, "ScatterEnd", &PanelScatter::OnEnableScatterEnd);
  Host::Hook(HookKind::Disable, "ScatterEnd", &PanelScatter::OnDisableScatterEnd);
}

UIElement PanelScatter::Item(int idx) {
  return module->Find(std::string(kItemAlias) + std::to_string(idx));
}

void PanelScatter::OnInit() {
  PopupHost<PanelScatter>::Register(popups_, std::string(kEndPanel), kEndPath);
  scrollView = module->Find(kScroll);
  viewContent = module->Find(kContent);
  itemPref = module->Find(kItemPref);
  itemPref.SetActive(false);
  if (platform::Transform* content = viewContent.transform()) {
    // Children are collected before any is destroyed, since destroying at once would shift the
    // indices the loop walks.
    std::vector<platform::GameObject*> old;
    for (int i = 0; i < content->childCount(); ++i) old.push_back(&content->GetChild(i)->gameObject());
    for (platform::GameObject* go : old) platform::DestroyImmediate(go);
  }
  if (platform::GameObject* fly = module->Find(kFlyKey).Target()) {
    flyObj = platform::Ref<platform::GameObject>(fly);
    game::EffectPlayer::StashGoTrans(*fly, false, false);
  }
  if (platform::Transform* src = module->Find(kKeySource).transform()) srcPos = src->position();
  for (int i = 0; i < MaxItemCnt; ++i) {
    UIElement clone = itemPref.Clone(&viewContent);
    clone.SetActive(true);
    // The alias lets Item find a clone by its index: clone 4 is cached as "scatterItem4".
    module->Cache(std::string(kItemAlias) + std::to_string(i), clone);
    clone.OnClick([this, i] { Pick(i); }, true);
  }
}

void PanelScatter::OnActivate() {
  frame::AuManager::PlaySound(kOpenSound, 1);
  winCoins = 0;
  // Must be cleared for each opening, or claimCoins would refuse the new win.
  coinClaimed = false;
  isFirstEnd = true;
  curKey = MaxKey;
  animating = false;
  showKey();
  module->Find(kGuideHand).SetActive(!FirstPickDone());
  // Each prize gets a random key and the prizes are sorted by key.
  std::vector<std::pair<int, int>> keyed;
  // The wide key range makes ties rare, and the stable sort leaves tied prizes in table order.
  // Keys 7, 2, 5 for prizes A, B, C give the items B, C, A.
  for (int prize : GameConfig::scatterRewards)
    keyed.emplace_back(frame::GameGlobals::Random(0, 1 << 30), prize);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < rewardArr.size(); ++i) rewardArr[i] = keyed[i].second;
  for (int i = 0; i < MaxItemCnt; ++i) {
    UIElement item = Item(i);
    // Pick switches the animator off, so it is switched on again before the face-down clip is
    // asked for.
    if (auto* anim = item.GetComponent<platform::Animator>()) anim->SetEnabled(true);
    Clip(item, kFaceDownAnim, 0);
    item.Find(kItemKey).SetActive(false);
    item.Find(kItemLabel).SetText("");
    item.CanClick(true);
  }
}

void PanelScatter::OnDisable() {
  // Covers a panel hidden in the middle of a round; after a cancelled result the win is already
  // claimed and this does nothing.
  claimCoins();
}

void PanelScatter::showKey() {
  module->Find(kKeyCounter)
      .SetText(std::to_string(curKey) + std::string(kKeySeparator) + std::to_string(MaxKey));
}

void PanelScatter::Pick(int idx) {
  if (curKey < 1 || animating || idx < 0 || idx >= MaxItemCnt) return;
  // Read before the delayed drop below: with one key left curKey is still 1 here, so this pick
  // counts as the last.
  const bool lastKey = curKey < 2;
  std::weak_ptr<void> alive = module->Alive();
  frame::DelayScheduler::Schedule(kKeyDrop, [this, alive] {
    if (alive.expired()) return;
    curKey -= 1;
    showKey();
  });
  if (!FirstPickDone()) {
    game::PlayerData::I().SetCommonList(kPanelName, 1);
    module->Find(kGuideHand).SetActive(false);
  }
  // Holds off further picks until kAfterKey after the key lands, by which time the delayed drop
  // has lowered curKey.
  animating = true;
  UIElement item = Item(idx);
  item.CanClick(false);
  // Stays off while the key flies; Reveal turns it on again just before the opening clip.
  if (auto* anim = item.GetComponent<platform::Animator>()) anim->SetEnabled(false);
  platform::GameObject* key = item.Find(kItemKey).Target();
  if (!key) {
    Reveal(idx, lastKey, alive);
    return;
  }
  // The resting place is the flight's target, so it is read before the key is moved to its source.
  const platform::Vector3 home = key->transform().position();
  key->SetActive(true);
  key->transform().SetPosition(srcPos);
  game::EffectPlayer::MoveScaleTo(*key, home, std::nullopt, kKeyFlight, false, 0, false)
      .Then([this, alive, idx, lastKey] {
        if (!alive.expired()) Reveal(idx, lastKey, alive);
      });
}

void PanelScatter::Reveal(int idx, bool lastKey, std::weak_ptr<void> alive) {
  UIElement item = Item(idx);
  // Hiding the key needs only the key object, so this task holds a reference to it instead of the
  // panel's token.
  platform::Ref<platform::GameObject> key(item.Find(kItemKey).Target());
  frame::DelayScheduler::Schedule(kAfterKey, [key] {
    if (platform::GameObject* k = key.Get()) k->SetActive(false);
    frame::AuManager::PlaySound(kKeySound, 1);
  });
  frame::DelayScheduler::Schedule(kAfterKey, [this, alive] {
    if (!alive.expired()) animating = false;
  });
  if (static_cast<std::size_t>(idx) >= rewardArr.size()) {
    frame::GameLog::LogWarning("PanelScatter: no prize for item", idx);
    return;
  }
  const int prize = rewardArr[static_cast<std::size_t>(idx)];
  // Booked when the reveal starts, not when its clip ends, so hiding the panel during the clip
  // still credits this prize.
  winCoins += prize;
  item.Find(kItemLabel).SetText(frame::CommonExt::CurrencyFmt(prize));
  if (auto* anim = item.GetComponent<platform::Animator>()) anim->SetEnabled(true);
  Clip(item, kRevealAnim, 1).Then([alive, lastKey] {
    if (!alive.expired() && lastKey && ScatterShown()) PanelManager::ShowPanel(kEndPanel);
  });
}

void PanelScatter::claimKeys() {
  platform::GameObject* fly = flyObj.Get();
  // Without a flying key the refill happens at once.
  if (!fly) {
    curKey = MaxKey;
    showKey();
    return;
  }
  game::EffectPlayer::UnstashGoTrans(*fly, false, -1);
  // The unstashed position is where the flight ends; it must be read before the key is moved to
  // the origin.
  const platform::Vector3 target = fly->transform().position();
  fly->transform().SetLocalScale(platform::Vector3{kRefillScale, kRefillScale, kRefillScale});
  fly->transform().SetPosition(platform::Vector3{});
  fly->SetActive(true);
  std::weak_ptr<void> alive = module->Alive();
  game::EffectPlayer::MoveScaleTo(*fly, target, platform::Vector3::one(), kRefillFlight, false, 0, false)
      .Then([this, alive] {
        // The keys are refilled only on landing; until then Pick goes on refusing.
        if (alive.expired()) return;
        curKey = MaxKey;
        showKey();
      });
}

void PanelScatter::claimCoins() {
  // A zero win returns without setting the flag, so coins won later in the same opening can still
  // be claimed.
  if (coinClaimed || winCoins <= 0) return;
  coinClaimed = true;
  block::CreditCoins(winCoins);
}

void PanelScatter::OnInitScatterEnd(PanelNode& node, const PanelValue&) {
  PanelNode* popup = &node;
  node.Find(kVideoButton)
      .OnClick(
          [this, popup] {
            // The video can outlast both views, so each has its own token; the raw popup pointer
            // is used only after its token was checked.
            std::weak_ptr<void> alive = module->Alive();
            std::weak_ptr<void> popupAlive = popup->Alive();
            AdHelper::ShowVideo(std::string(kVideoPlacement))
                .Then([this, alive, popup, popupAlive](bool watched) {
                  if (!watched || alive.expired() || popupAlive.expired()) return;
                  popup->ClosePanel(false);
                  claimKeys();
                });
          },
          true);
}

void PanelScatter::OnEnableScatterEnd(PanelNode& node, const PanelValue&) {
  frame::AuManager::PlaySound(kResultSound, 1);
  if (auto* t = node.Find(kWinText).GetComponent<platform::Text>())
    game::EffectPlayer::NumberAnim(*t, std::int64_t{winCoins}, std::int64_t{0}, std::string(WinAnimFmt));
  // The first result of an opening offers the video, later ones the plain ending. Three keys and
  // one refill open six of the nine items.
  node.Find(kVideoButton).SetActive(isFirstEnd);
  node.Find(kVideoOffer).SetActive(isFirstEnd);
  node.Find(kPlainEnd).SetActive(!isFirstEnd);
  isFirstEnd = false;
}

void PanelScatter::OnDisableScatterEnd(PanelNode& node, const PanelValue&) {
  // Any other way of closing leaves the win unclaimed and the panel open, so further picks add to
  // it.
  if (!node.closedByCancel) return;
  claimCoins();
  // The coins are credited before the panel closes, so the claim in OnDisable finds the flag set.
  // The task captures no panel and closes it by name.
  frame::DelayScheduler::Schedule(kCloseDelay, [] { PanelManager::ClosePanel(kPanelName, false); });
}

}  // namespace reward
