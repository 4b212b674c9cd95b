/*
 * Shows a box that bounces when tapped and then starts the rewarded advertisement path. Both box
 * buttons lead to OpenBox, which checks the model's limit and sets isLockView before PlayScaleAni
 * runs the bounce. Its completion calls QnRewardView, unlocks and closes. Every close that gets
 * past the lock stamps the model's lastShowTime.
 */
#include "reward/cashout/qn_popup_box_view.h"

#include <string>

#include "platform/anim/animation.h"
#include "platform/data/template.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/layout_types.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/popup_box_model.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/core/ad_model.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/reward_audio.h"

namespace reward::cashout {

void QnPopupBoxView::Bind(platform::Binding<QnPopupBoxView>& b) {
  b.Field("boxBtn", &QnPopupBoxView::boxBtn)
      .Field("boxTextBtn", &QnPopupBoxView::boxTextBtn)
      .Field("openBox", &QnPopupBoxView::openBox)
      .Field("noThanksBtn", &QnPopupBoxView::noThanksBtn)
      .Field("boxAni", &QnPopupBoxView::boxAni)
      .Method("OpenBox", &QnPopupBoxView::OpenBox)
      .Method("PlayScaleAni", &QnPopupBoxView::PlayScaleAni);
}
BG_REGISTER_COMPONENT(QnPopupBoxView);

void QnPopupBoxView::Awake() {
  platform::WireClick(boxBtn, *this, [](QnPopupBoxView& v) { v.OpenBox(); });
  platform::WireClick(boxTextBtn, *this, [](QnPopupBoxView& v) { v.OpenBox(); });
  platform::WireClick(noThanksBtn, *this, [](QnPopupBoxView& v) { v.CloseView(true); });
}

void QnPopupBoxView::Start() {
  platform::Ref<QnPopupBoxView> self(this);
  // The callback runs once the outcome of the native advertisement is known, so it checks the
  // view's handle again. Only a shown advertisement raises the panel's lower edge.
  AdModel::ShowNative(gameObject().name(), RaycasterOf(*this), [self](bool shown) {
    if (!shown || !self) return;
    platform::Transform* child = self->transform().Find(std::string(kLiftedChild));
    platform::RectTransform* rect = child ? child->gameObject().rectTransform() : nullptr;
    if (rect) rect->SetOffsetMin({0, kNativeLift});
  });
}

void QnPopupBoxView::OpenBox() {
  // Played before the lock check, so a tap during the bounce still sounds but goes no further.
  if (AudioManager* audio = AudioManager::Instance.Get())
    audio->SoundPlay(SoundNameText(SoundName::GameEnsure), 1);
  if (isLockView) return;
  PopupBoxModel& model = PopupBoxModel::Instance();
  model.ReportEvent_spinClick();
  if (model.IsUpLimit()) {
    QnToastView::ShowLimitTips();
    return;
  }
  isLockView = true;
  PlayScaleAni();
}

void QnPopupBoxView::PlayScaleAni() {
  if (platform::Animation* ani = boxAni.Get()) ani->Stop(kBoxClip);
  platform::Button* box = boxBtn.Get();
  platform::Ref<QnPopupBoxView> self(this);
  // Shared by the bounce's end and the path without a box button. The placement comes from the
  // model's source, which may differ from the PopupBox placement used for the interstitial in
  // CloseView.
  auto handOver = [self] {
    if (!self) return;
    const PopupBoxModel& model = PopupBoxModel::Instance();
    const bool doubles = model.sceneConfig && model.sceneConfig->doubles == 1;
    QnRewardView::ShowView(ValueName(model.source), true, doubles);
    if (platform::Button* b = self->boxBtn.Get()) platform::DOKill(b->transform());
    // CloseView returns at once while the view is locked, so the lock has to go first.
    self->isLockView = false;
    self->CloseView(false);
  };
  // With nothing to scale there is no tween to complete; handing over directly keeps the view from
  // staying locked.
  if (!box) {
    handOver();
    return;
  }
  platform::Sequence bounce = platform::Tweening::Sequence();
  // The steps run one after another: scale 1.05 at 0.2 s, 0.7 at 0.5 s and 1.2 at 0.8 s, when the
  // hand-over runs.
  for (const auto& step : kBounce) bounce.Append(platform::DOScale(box->transform(), step[0], step[1]));
  bounce.OnComplete(handOver).SetTarget(this);
}

void QnPopupBoxView::CloseView() {
  CloseView(false);
}

void QnPopupBoxView::CloseView(bool isClickQuit) {
  if (isLockView) return;
  // Stops tweens on the button's transform before the object is destroyed.
  if (platform::Button* b = boxBtn.Get()) platform::DOKill(b->transform());
  const std::string name = gameObject().name();
  Destroy();
  PopupBoxModel& model = PopupBoxModel::Instance();
  model.lastShowTime = platform::DateTime::Now();
  if (isClickQuit) {
    ReportEvent_buttomClickCancel();
    if (model.IsShowInterstitialAd())
      AdModel::Play(ValueName(SceneType::PopupBox), AdType::Interstitial, BannerType::size_smart);
  }
  AdModel::HideNative(name);
}

}  // namespace reward::cashout
