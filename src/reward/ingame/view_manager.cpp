/*
 * Pays for popped groups and keeps the coin counter in step with the balance. Awake and Start wire
 * the panels and blocks and register for the bubble-hit message; Init brings the blocks up later
 * and relies on Start having found their container. A hit moves the pop index kept in PlayerData,
 * and that index decides between a card drop, a slot-win message and a plain payment. Only the
 * plain payment changes the balance here; the balance's GoldAction then refreshes the counter.
 */
#include "reward/ingame/view_manager.h"

#include <cmath>
#include <string>

#include "frame/common_ext.h"
#include "frame/delay_scheduler.h"
#include "frame/game_globals.h"
#include "frame/lattix/message_bus.h"
#include "frame/ui_coord.h"
#include "game/board/bubble_types.h"
#include "game/effects/effect_player.h"
#include "game/effects/special_block_anim.h"
#include "game/screens/player_data.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "reward/ingame/block_bank.h"
#include "reward/ingame/block_card.h"
#include "reward/ingame/block_collect.h"
#include "reward/ingame/block_double.h"
#include "reward/ingame/block_miner.h"
#include "reward/ingame/block_scatter.h"
#include "reward/ingame/block_slot.h"
#include "reward/ingame/game_config.h"
#include "reward/ingame/ingame_const.h"

namespace reward {

namespace {

struct Live {
  platform::Ref<ViewManager> instance;
};

platform::Ref<ViewManager>& LiveInstance() {
  static platform::ProcessWide<Live> live;
  return live->instance;
}

// Null when the path is missing, so callers can test for an absent object instead of dereferencing
// a failed Find.
platform::GameObject* FindUnder(platform::Transform& root, std::string_view path) {
  platform::Transform* t = root.Find(path);
  return t ? &t->gameObject() : nullptr;
}

// Whether pop `n` is the special pop `at` of its cycle.
bool Phase(std::int32_t n, int at) {
  // With at = 33, pops 33, 93 and 153 leave 0. Pop 1 leaves -32, since % keeps the sign, so
  // nothing fires before the first special pop.
  return (n - at) % ViewManager::kCycle == 0;
}

std::string Row(std::string_view name) {
  std::string cap = frame::CommonExt::Capitalize(std::string(name));
  return std::string(ViewManager::kPanelFolder) + cap;
}

}  // namespace

void ViewManager::Bind(platform::Binding<ViewManager>&) {}
BG_REGISTER_COMPONENT(ViewManager);

ViewManager* ViewManager::Instance() {
  return LiveInstance().Get();
}

// Keys keep the exact spelling of the panel names; only the path built by Row is capitalized.
game::PanelTable ViewManager::RewardPanels() {
  const std::string flag = "false";
  game::PanelTable t;
  t[std::string(kCollectionPanel)] = {Row(kCollectionPanel), flag};
  t[std::string(kScatterPanel)] = {Row(kScatterPanel), flag};
  t[std::string(kCardPanel)] = {Row(kCardPanel), flag};
  t["rewardCoin"] = {Row("rewardCoin"), flag};
  t["rewardBox"] = {Row("rewardBox"), flag};
  t["rewardFloat"] = {Row("rewardFloat"), flag, "true"};
  t["rewardDouble"] = {Row("rewardDouble"), flag};
  t[std::string(ingame::kRedeemPanelName)] = {Row(ingame::kRedeemPanelName), flag};
  t["rewardCash"] = {Row("rewardCash"), flag};
  t[std::string(kLoadingPanel)] = {Row(kLoadingPanel), flag};
  return t;
}

void ViewManager::Awake() {
  LiveInstance() = platform::Ref<ViewManager>(this);
  game::PanelManager::Init(*this, RewardPanels(), FindUnder(transform(), kPanelRootName), nullptr);
}

void ViewManager::Start() {
  BindBlocks();
}

void ViewManager::OnDestroy() {
  // A newer screen's manager may have taken the slot in its Awake before this one is destroyed;
  // clearing it regardless would drop the live manager.
  if (LiveInstance().Get() == this) LiveInstance() = {};
}

void ViewManager::BindBlocks() {
  platform::GameObject* root = FindUnder(transform(), kBlockRootName);
  blockRoot = platform::Ref<platform::GameObject>(root);
  if (!root) {
    platform::Log::Warning("ViewManager: no block container " + std::string(kBlockRootName));
  } else {
    // Stays hidden until SetUpBlocks turns it on again.
    root->SetActive(false);
    game::PanelNode& node = game::PanelManager::GetPanel(std::string(kBlockNodeName), root);
    BlockCard::Bind(node);
    BlockSlot::Bind(node);
    // These four blocks are optional: one whose object is absent from the container is left
    // unbound. Card and slot bind to the container node itself.
    if (node.Find(kMinerPath).Target()) BlockMiner::Bind(node.Find(kMinerPath));
    if (node.Find(kBankPath).Target()) BlockBank::Bind(node.Find(kBankPath));
    if (node.Find(kScatterPath).Target()) BlockScatter::Bind(node.Find(kScatterPath));
    if (node.Find(kCollectPath).Target()) BlockCollect::Bind(node.Find(kCollectPath));
  }
  // Registered even without a block container, so pops are still counted and paid.
  frame::NamedMessageBus::Register(game::kBubbleHitMessage, this, &ViewManager::OnBubbleHit);
}

void ViewManager::Init() {
  // The delayed call holds a handle rather than this: if the screen is destroyed before the frame
  // comes, Get() gives null and the setup is skipped.
  platform::Ref<ViewManager> self(this);
  frame::DelayScheduler::Schedule(
      [self] {
        if (ViewManager* vm = self.Get()) vm->SetUpBlocks();
      },
      1);
}

void ViewManager::SetUpBlocks() {
  if (platform::GameObject* root = blockRoot.Get()) root->SetActive(true);
  platform::GameObject* target = FindUnder(transform(), kGoldTargetName);
  platform::GameObject* text = FindUnder(transform(), kGoldTextName);
  goldTarget = platform::Ref<platform::GameObject>(target);
  goldText = platform::Ref<platform::Text>(text ? text->GetComponent<platform::Text>() : nullptr);
  // Publishes where coins fly to and which text counts them; a missing object is published as
  // null.
  frame::GameGlobals::SetVar(frame::GameGlobals::kGoldTargetKey, static_cast<platform::Object*>(target));
  frame::GameGlobals::SetVar(frame::GameGlobals::kGoldTextKey,
                             static_cast<platform::Object*>(goldText.Get()));
  // Init may run more than once on the same manager; without the flag each run would add a
  // subscription and every balance change would restart the roll several times.
  if (!goldFollowed) {
    // Once per manager, dropped with it: a rebuilt screen's manager follows the balance on its own.
    goldFollowed = true;
    game::PlayerData::Subscribe(game::PlayerData::I().GoldAction, *this,
                                [this](float) { RefreshGoldText(); });
  }
  RefreshGoldText();
}

void ViewManager::RefreshGoldText() {
  platform::Text* text = goldText.Get();
  if (!text) return;
  // Drops the fraction, so 12.9 shows as 12 and the counter never promises a coin not yet earned.
  const auto gold = static_cast<std::int64_t>(std::trunc(game::PlayerData::I().Gold()));
  game::EffectPlayer::NumberAnim(*text, gold, std::int64_t{-1}, std::string(kGoldFormat));
}

void ViewManager::OnBubbleHit(platform::Vector3 pos, bool guideShown) {
  game::PlayerData& pd = game::PlayerData::I();
  const std::int32_t n = pd.GoldIdx() + 1;
  pd.SetGoldIdx(n);
  const bool p3 = Phase(n, kMegaPop), p18 = Phase(n, kCardPop), p33 = Phase(n, kHugePop);
  // A guide on screen postpones the special pop: with index 2, this pop becomes 3, is put back to
  // 2 and pays as a plain one, and the next pop is 3 again.
  if ((p3 || p18 || p33) && guideShown) pd.SetGoldIdx(n - 1);
  // When no card is dropped, pop 18 goes on and is paid as a plain pop.
  if (p18 && !guideShown && BlockCard::Instance().DropCard()) return;

  const bool isDouble = BlockDouble::Instance().IsDouble();
  // Reads the index after any step back, so a postponed special pop is priced by the previous
  // index. Doubling comes before the multiplier: a base of 10 becomes 20 and a mega win sends 500.
  std::int32_t amount = GameConfig::GetMergeMoney(pd.GoldIdx());
  if (isDouble) amount *= 2;
  if (p3 && !guideShown) {
    frame::NamedMessageBus::Notify(BlockSlot::kSlotWinMessage, kMegaLevel, amount * kMegaTimes);
    return;
  }
  if (p33 && !guideShown) {
    frame::NamedMessageBus::Notify(BlockSlot::kSlotWinMessage, kHugeLevel, amount * kHugeTimes);
    return;
  }
  PayPlainPop(pos, amount, isDouble);
}

void ViewManager::PayPlainPop(platform::Vector3 pos, std::int32_t amount, bool isDouble) {
  const platform::Vector3 target = frame::GameGlobals::GetGoldTarget();
  // The credit happens even when the screen has gone meanwhile.
  game::EffectPlayer::PlayCoinEffectW(pos, target, std::string(kCoinKind), kCoinEmit, kCoinEffect)
      .Then([amount] {
        // The balance is read when the flight ends, not when it starts, so overlapping flights
        // each add to the other's result.
        game::PlayerData& pd = game::PlayerData::I();
        pd.SetGold(pd.Gold() + static_cast<float>(amount));
      });
  std::string label = std::string(kLabelPrefix) + frame::CommonExt::CurrencyFmt(amount);
  // Only marks the label; the amount arrives already doubled.
  if (isDouble) label += kDoubleSuffix;
  game::SpecialBlockAnim::MinerScoreAnim(frame::UICoord::World2CanvasG(pos), std::move(label));
}

}  // namespace reward
