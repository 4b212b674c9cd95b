/*
 * Carries the offline box from tap to reward. Awake wires the no-thanks button and hands each gift
 * its index. A tap comes back to Get, which checks the model's limit and locks the view;
 * PlayMoveAni runs the timed sequence, and OpenSettle passes the placement to QnRewardView and
 * closes the screen. Get and CloseView both return early while isLockView is set, so OpenSettle
 * has to clear it first.
 */
#include "reward/cashout/qn_offline_box_view.h"

#include <string>

#include "platform/anim/animation.h"
#include "platform/data/template.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/gift_item.h"
#include "reward/cashout/offline_box_model.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/core/ad_model.h"
#include "reward/core/qn_toast_view.h"

namespace reward::cashout {

void QnOfflineBoxView::Bind(platform::Binding<QnOfflineBoxView>& b) {
  b.Field("items", &QnOfflineBoxView::items)
      .Field("noThankBtn", &QnOfflineBoxView::noThankBtn)
      .Field("openAwardPos", &QnOfflineBoxView::openAwardPos)
      .Method("Layout", &QnOfflineBoxView::Layout)
      .Method("OpenSettle", &QnOfflineBoxView::OpenSettle);
}
BG_REGISTER_COMPONENT(QnOfflineBoxView);

void QnOfflineBoxView::Awake() {
  platform::Ref<QnOfflineBoxView> self(this);
  if (platform::Button* b = noThankBtn.Get()) {
    b->onClick.AddListener([self] {
      if (self) self->CloseView(true);
    });
  }
  Layout();
}

void QnOfflineBoxView::Start() {
  if (platform::Button* b = noThankBtn.Get()) {
    platform::Transform& t = b->transform();
    // The button starts at zero scale and grows after a delay of 1.5 s over 0.5 s, so it reaches
    // full size 2 s after Start.
    t.SetLocalScale({0, 0, 0});
    platform::DOScale(t, 1.0f, kNoThanksGrowSeconds).SetDelay(kNoThanksDelay);
  }
  AdModel::ShowNative(gameObject().name(), RaycasterOf(*this));
}

void QnOfflineBoxView::Layout() {
  platform::Ref<QnOfflineBoxView> self(this);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (GiftItem* item = items[i].Get()) {
      // The callback holds a handle instead of this, so a gift tapped after the view is gone does
      // nothing.
      item->Init(static_cast<int>(i), [self](int index) {
        if (self) self->Get(index);
      });
    }
  }
}

void QnOfflineBoxView::Get(int index) {
  if (isLockView) return;
  OfflineBoxModel& model = OfflineBoxModel::Instance();
  // Reported before the limit check, so taps refused by the limit are reported too.
  model.ReportEvent_spinClick();
  if (model.IsUpLimit()) {
    QnToastView::ShowLimitTips();
    return;
  }
  GiftItem* item =
      index >= 0 && static_cast<std::size_t>(index) < items.size() ? items[index].Get() : nullptr;
  if (!item) return;
  // Locks only once a gift is found; a bad index or an empty slot leaves the screen usable.
  isLockView = true;
  PlayMoveAni(*item);
}

void QnOfflineBoxView::PlayMoveAni(GiftItem& item) {
  for (const platform::Ref<GiftItem>& other : items) {
    if (other && other.Get() != &item) other->gameObject().SetActive(false);
  }
  if (platform::Animation* idle = item.idle.Get()) idle->Stop();
  if (platform::Image* bg = item.bg.Get()) bg->SetEnabled(false);
  platform::Ref<QnOfflineBoxView> self(this);
  platform::Ref<GiftItem> chosen(&item);
  // Targeted at the view: the wait and the hand-over die with it.
  platform::Tweening::Sequence()
      .Append(platform::DOLocalMove(item.transform(), openAwardPos, kMoveSeconds))
      .AppendCallback([chosen] {
        // Reached when the 1 s move ends; OpenSettle follows 1 s later, 2 s after the tap.
        if (chosen && chosen->open) chosen->open->gameObject().SetActive(true);
      })
      .AppendInterval(kOpenWaitSeconds)
      .AppendCallback([self] {
        if (self) self->OpenSettle();
      })
      .SetTarget(this);
}

void QnOfflineBoxView::OpenSettle() {
  const OfflineBoxModel& model = OfflineBoxModel::Instance();
  // Without a scene config no double is offered.
  const bool doubles = model.sceneConfig && model.sceneConfig->doubles == 1;
  QnRewardView::ShowView(ValueName(SceneType::OfflineBox), true, doubles);
  isLockView = false;
  CloseView(false);
}

void QnOfflineBoxView::CloseView() {
  CloseView(false);
}

void QnOfflineBoxView::CloseView(bool isClickQuit) {
  if (isLockView) return;
  // The name is copied before Destroy because HideNative needs it afterwards.
  const std::string name = gameObject().name();
  Destroy();
  // Only the no-thanks button may bring an interstitial; the hand-over closes with false, as a
  // rewarded play has just been requested.
  if (isClickQuit) {
    ReportEvent_buttomClickCancel();
    if (OfflineBoxModel::Instance().IsShowInterstitialAd())
      AdModel::Play(ValueName(SceneType::OfflineBox), AdType::Interstitial, BannerType::size_smart);
  }
  AdModel::HideNative(name);
}

}  // namespace reward::cashout
