/*
 * Turns pops into a filling meter, and a full meter into a coin payout for a watched video. OnStep
 * counts up to MaxCnt and, after a delay and the full clip, reveals the claim button; OnClaimClick
 * runs the video, OnClaimResult pays, and grabbed schedules the reset that lets counting start
 * again. winCnt stays at 30 from the last step until that reset, so pops in between change
 * nothing. Delayed callbacks that touch the block carry the Alive token of their bind and give up
 * if StillOn rejects it.
 */
#include "reward/ingame/block_miner.h"

#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "frame/audio/au_manager.h"
#include "frame/common_ext.h"
#include "frame/delay_scheduler.h"
#include "frame/game_globals.h"
#include "frame/game_log.h"
#include "game/board/bubble_types.h"
#include "game/effects/effect_player.h"
#include "game/effects/special_block_anim.h"
#include "game/screens/player_data.h"
#include "platform/anim/animator.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_tweens.h"
#include "reward/ingame/ad_helper.h"
#include "reward/ingame/reward_bridge.h"

namespace reward {

namespace {

const std::string kPercentFmt(frame::CommonExt::kTypeFineUnit);

// An exception_ptr can only be read by rethrowing it; a null pointer, or an exception not derived
// from std::exception, ends at the fallback text.
std::string ErrorText(const std::exception_ptr& e) {
  try {
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
  }
  return "unknown error";
}

}  // namespace

void BlockMiner::OnInit() {
  amount = platform::Ref<platform::Text>(module->Find(kAmountText).GetComponent<platform::Text>());
  fill = platform::Ref<platform::Image>(module->Find(kFillImage).GetComponent<platform::Image>());
  Listen<>(game::kMinerPopMessage, [] { BlockMiner::Instance().OnStep(); });
  module->Find(kClaimButton).OnClick([] { BlockMiner::Instance().OnClaimClick(); }, false);
  reset(true);
}

float BlockMiner::Fill() const {
  const platform::Image* img = fill.Get();
  return img ? img->fillAmount : 0.0f;
}

void BlockMiner::reset(bool isInit) {
  winCnt = 0;
  if (!isInit) module->Find(kLine).PlayAnim(kResetAnim);
  if (platform::Image* img = fill.Get()) {
    // A fill tween still running would write over the zero set below.
    platform::DOKill(img);
    img->fillAmount = 0;
  }
  if (platform::Text* t = amount.Get()) game::EffectPlayer::NumberAnim(*t, 0.0f, -1.0f, kPercentFmt);
  module->Find(kClaimButton).SetActive(false);
  module->Find(kFullElement).SetActive(false);
}

void BlockMiner::OnStep() {
  if (!module || winCnt > MaxCnt - 1) return;
  ++winCnt;
  // MaxCnt is a float, so this is no integer division: 15 pops give 0.5 for the fill and 50 for
  // the percent text.
  const float part = static_cast<float>(winCnt) / MaxCnt;
  if (platform::Image* img = fill.Get()) {
    platform::DOFillAmount(*img, part, kFillSeconds).SetEase(platform::Ease::Linear);
  }
  if (platform::Text* t = amount.Get()) game::EffectPlayer::NumberAnim(*t, part * 100, -1.0f, kPercentFmt);
  if (winCnt < MaxCnt) return;
  std::weak_ptr<void> alive = Alive();
  frame::DelayScheduler::Schedule(kFullDelay, [alive] {
    BlockMiner& self = BlockMiner::Instance();
    if (!self.StillOn(alive)) return;
    frame::AuManager::PlaySound(kFullSound);
    auto showClaim = [alive] {
      BlockMiner& s = BlockMiner::Instance();
      if (!s.StillOn(alive)) return;
      s.module->Find(kFullElement).SetActive(true);
      s.module->Find(kClaimButton).SetActive(true).CanClick(true);
    };
    game::UIElement line = self.module->Find(kLine);
    // A figure without an animator would never end its clip: the claim would stay hidden.
    if (!line.GetComponent<platform::Animator>()) {
      showClaim();
      return;
    }
    line.PlayAnimP(kFullAnim, 0, 1).Then(showClaim);
  });
}

void BlockMiner::OnClaimClick() {
  // Blocks a second tap while the video runs. An unwatched or failed video enables the button
  // again; after a payout, showClaim does so at the next full meter.
  module->Find(kClaimButton).CanClick(false);
  std::weak_ptr<void> alive = Alive();
  AdHelper::ShowVideo(std::string(kVideoPlacement))
      .Then([alive](bool watched) {
        BlockMiner& self = BlockMiner::Instance();
        if (self.StillOn(alive)) self.OnClaimResult(watched);
      })
      .Catch([alive](std::exception_ptr e) {
        frame::GameLog::LogError("BlockMiner: video failed", ErrorText(e));
        BlockMiner& self = BlockMiner::Instance();
        if (self.StillOn(alive)) self.module->Find(kClaimButton).CanClick(true);
      });
}

void BlockMiner::OnClaimResult(bool watched) {
  if (!watched) {
    module->Find(kClaimButton).CanClick(true);
    return;
  }
  // The coin effect starts from this element, so its position is taken before grabbed hides it;
  // without an object the zero vector is used.
  platform::GameObject* from = module->Find(kFullElement).Target();
  const platform::Vector3 origin = from ? from->transform().position() : platform::Vector3{};
  grabbed();
  frame::AuManager::PlaySound(block::kCoinSound, 1);
  // Truncates to whole coins, then integer division drops the tens and units: 3.478 gives 3478,
  // then 34, then 3400.
  const std::int32_t coins =
      static_cast<std::int32_t>(std::trunc(frame::GameGlobals::Random(3.0f, 5.0f) * 1000)) / 100 * 100;
  reward = coins;
  frame::GameLog::Log(kLogMessage, coins, kRewardLog);
  game::EffectPlayer::PlayCoinEffectG(origin, frame::GameGlobals::GetGoldTarget(),
                                      std::string(block::kCoinKind), kCoinEmit)
      .Then([coins] {
        // This callback holds only the amount, so the payout does not depend on the block still
        // being bound.
        game::SpecialBlockAnim::MinerScoreAnim(coins);
        game::PlayerData& pd = game::PlayerData::I();
        pd.SetGold(pd.Gold() + static_cast<float>(coins));
        RewardBridge::OpenSlot();
      });
}

void BlockMiner::grabbed() {
  module->Find(kClaimButton).SetActive(false);
  module->Find(kFullElement).SetActive(false);
  std::weak_ptr<void> alive = Alive();
  frame::DelayScheduler::Schedule(kResetDelay, [alive] {
    BlockMiner& self = BlockMiner::Instance();
    if (self.StillOn(alive)) self.reset(false);
  });
}

}  // namespace reward
