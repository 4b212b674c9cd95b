/*
 * Runs one slot round after another until the opening's allowance is used up. A press on play goes
 * through the rewarded advertisement to StartScroll, the third reel's end starts PlayEnd, and
 * PlayEnd shows the reward, counts the spin and calls UpdateBtn. UpdateBtn refreshes the counter
 * or closes the view after the last spin. isLockView is held from the press until PlayEnd, and
 * Close refuses to act during that time.
 */
#include "reward/cashout/qn_slot_view.h"

#include <memory>
#include <string>
#include <utility>

#include "frame/audio/button_custom.h"
#include "frame/locale/language_manager.h"
#include "platform/data/settings.h"
#include "platform/data/template.h"
#include "platform/text/string_format.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/cashout/scroll_machine.h"
#include "reward/cashout/slot_model.h"
#include "reward/core/ad_model.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/sdk_gaming.h"

namespace reward::cashout {

void QnSlotView::Bind(platform::Binding<QnSlotView>& b) {
  b.Field("backBtn", &QnSlotView::backBtn)
      .Field("currentText", &QnSlotView::currentText)
      .Field("playBtn", &QnSlotView::playBtn)
      .Field("videoObj", &QnSlotView::videoObj)
      .Field("match1", &QnSlotView::match1)
      .Field("match2", &QnSlotView::match2)
      .Field("match3", &QnSlotView::match3)
      .Method("Play", &QnSlotView::Play)
      .Method("OpenDebug", &QnSlotView::OpenDebug);
}
BG_REGISTER_COMPONENT(QnSlotView);

void QnSlotView::Start() {
  platform::WireClick(backBtn, *this, [](QnSlotView& v) { v.Close(true); });
  platform::WireClick(platform::Ref<platform::Button>(playBtn.Get()), *this, [](QnSlotView& v) { v.Play(); });
  if (frame::ButtonCustom* play = playBtn.Get()) play->isOpenClickScale = true;
  Layout();
  // The native advertisement is shown under the object's name; Close hides it by the same name.
  AdModel::ShowNative(gameObject().name(), RaycasterOf(*this));
}

void QnSlotView::Layout() {
  UpdateBtn();
  int reel = 1;
  for (const platform::Ref<ScrollMachine>& match : {match1, match2, match3}) {
    if (ScrollMachine* m = match.Get()) m->Layout(reel);
    // Counts on even when a reel is not set, so the others keep their numbers 1 to 3.
    ++reel;
  }
}

void QnSlotView::UpdateBtn() {
  const SlotModel& model = SlotModel::Instance();
  // -1 means not worked out yet. The allowance is fixed on the first call and kept while the view
  // lives, so spins made here do not shrink it a second time through currentLevel.
  if (levelMaxPerRound == -1) {
    const QnGameSceneConfig config = model.sceneConfig.value_or(QnGameSceneConfig{});
    int allowed = config.levelMaxPerRound == -1 ? kUnlimitedSpins : config.levelMaxPerRound;
    if (config.levelMaxPerDay != -1) {
      // The smaller of the two limits wins: 5 per round and 10 per day with currentLevel 8 leave 2
      // spins. A limit of -1 does not restrict, and a negative remainder ends as 0.
      const int remainder = config.levelMaxPerDay - model.currentLevel();
      if (remainder < allowed) allowed = remainder;
    }
    levelMaxPerRound = allowed < 0 ? 0 : allowed;
  }
  // The first test keeps an opening with allowance 0 from closing on its first draw, where 0 >= 0
  // would hold. With allowance 2 the view closes when the second spin has been counted.
  if (playTimes > 0 && playTimes >= levelMaxPerRound) {
    Close(false);
    return;
  }
  SetActive(videoObj, model.IsAdPlay());
  const frame::LanguageManager& language = frame::LanguageManager::Ins();
  if (levelMaxPerRound < 2) {
    SetText(currentText, std::string(kSingleSpinText));
  } else {
    const std::string format = language.GetTextByKey(kCounterKey) + std::string(kCounterSuffix);
    SetText(currentText, platform::text::StringFormat(format, playTimes, levelMaxPerRound));
  }
}

void QnSlotView::Play() {
  PlaySound(SoundName::GameEnsure);
  if (isLockView) return;
  SlotModel& model = SlotModel::Instance();
  model.ReportEvent_spinClick();
  // Checked before the lock is taken, so the tip leaves the button usable.
  if (model.IsUpLimit()) {
    QnToastView::ShowLimitTips();
    return;
  }
  isLockView = true;
  platform::Ref<QnSlotView> self(this);
  // The first callback only gives the lock back. The second starts the reels with the lock still
  // held, which keeps play and back without effect while they roll.
  AdModel::Play(ValueName(SceneType::Slot), AdType::reward, BannerType::size_smart,
                AdModel::RewardedCallbacks(
                    [self] {
                      if (self) self->isLockView = false;
                    },
                    [self] {
                      if (self) self->StartScroll();
                    }));
}

void QnSlotView::StartScroll() {
  const SlotModel& model = SlotModel::Instance();
  // All three reels get the same id, the model's awardId for a win and 0 otherwise.
  const int id = model.IsAward() ? model.awardId : 0;
  platform::Ref<QnSlotView> self(this);
  if (ScrollMachine* m = match1.Get()) m->StartScroll(id, nullptr);
  if (ScrollMachine* m = match2.Get()) m->StartScroll(id, nullptr);
  // Only the third reel carries the finish callback, so the round ends once. If that reel is not
  // set, finish runs directly; otherwise the lock would never be released.
  ScrollMachine* last = match3.Get();
  auto finish = [self] {
    if (self) platform::StartTask(*self, self->PlayEnd());
  };
  if (last)
    last->StartScroll(id, finish);
  else
    finish();
}

platform::Task QnSlotView::PlayEnd() {
  co_await platform::WaitForSeconds(kRewardDelay);
  // Must come before UpdateBtn: after the last spin that calls Close, which returns without
  // closing while the lock is set.
  isLockView = false;
  const SlotModel& model = SlotModel::Instance();
  // Without a scene config no doubling is offered.
  const bool doubles = model.sceneConfig && model.sceneConfig->doubles == 1;
  QnRewardView::ShowView(ValueName(SceneType::Slot), false, doubles);
  playTimes += 1;
  // Kept last, as it may destroy this view.
  UpdateBtn();
}

// Closing this way never leads to an interstitial; only the back button passes true.
void QnSlotView::CloseView() {
  Close(false);
}

void QnSlotView::Close(bool isClick) {
  if (isLockView) return;
  // Copied before Destroy, because HideNative needs the name after the view has been given up.
  const std::string name = gameObject().name();
  Destroy();
  ReportEvent_pageQuitClick();
  SlotModel& model = SlotModel::Instance();
  model.lastShowTime = platform::DateTime::Now();
  if (isClick && model.IsShowInterstitialAd())
    AdModel::Play(ValueName(SceneType::Slot), AdType::Interstitial, BannerType::size_smart);
  AdModel::HideNative(name);
}

void QnSlotView::OpenDebug() {
  const platform::DateTime now = platform::DateTime::Now();
  // The gap is measured from the previous tap, not from the first of the series. Taps 200 ms apart
  // reach the eighth after 1400 ms and open the panel, while a single pause over 250 ms starts
  // again at 1. The very first tap is compared with MinValue and so also counts as 1.
  if ((now - lastClickTime).TotalMilliseconds() > kDebugTapMilliseconds) {
    click = 1;
  } else if (++click >= kDebugTaps) {
    click = 0;
    platform::Settings::Current().SetInt(SDKGaming::kLogSwitchKey, 1);
    SDKGaming::ShowLogView();
    return;
  }
  lastClickTime = now;
}

}  // namespace reward::cashout
