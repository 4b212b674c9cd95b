/*
 * Turns SettlementModel's current reward into a screen and carries the player's choice on it back
 * to the model. Start draws once; the get button then either leaves or plays a rewarded
 * advertisement followed by a double request, whose answer returns through OnDoubleAnswered and
 * may draw again. Leaving goes through CloseView, which may put an interstitial in between, and
 * ends in DestroySelf. isLockView spans each of these waits and stops the get button from starting
 * a second one.
 */
#include "reward/cashout/qn_settlement_view.h"

#include <memory>
#include <string>

#include "frame/audio/button_custom.h"
#include "frame/net/net_utils.h"
#include "platform/data/date_time.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_types.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/settlement_model.h"
#include "reward/core/ad_model.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/reward_audio.h"
#include "reward/core/sdk_report.h"

namespace reward::cashout {

namespace {

// Stays silent when no AudioManager instance exists, so callers need no test of their own.
void Play(SoundName sound) {
  if (AudioManager* audio = AudioManager::Instance.Get()) audio->SoundPlay(SoundNameText(sound), 1.0f);
}

// An unset part is skipped, so a scene may leave out any of the parts passed here.
template <class T>
void Show(const platform::Ref<T>& part, bool shown) {
  if (T* p = part.Get()) p->gameObject().SetActive(shown);
}

// A scene without an entry in the map gives an empty name.
std::string PageName(SceneType scene) {
  const std::string* name = FrameConst::gameStaticMap().Find(scene);
  return name ? *name : std::string();
}

}  // namespace

void QnSettlementView::Bind(platform::Binding<QnSettlementView>& b) {
  b.Field("root", &QnSettlementView::root)
      .Field("getBtn", &QnSettlementView::getBtn)
      .Field("getLayout", &QnSettlementView::getLayout)
      .Field("playIcon", &QnSettlementView::playIcon)
      .Field("doubleIcon", &QnSettlementView::doubleIcon)
      .Field("awardLayout", &QnSettlementView::awardLayout)
      .Field("awardIcon", &QnSettlementView::awardIcon)
      .Field("awardTxt", &QnSettlementView::awardTxt)
      .Field("balanceLayout", &QnSettlementView::balanceLayout)
      .Field("balanceIcon", &QnSettlementView::balanceIcon)
      .Field("balanceTxt", &QnSettlementView::balanceTxt)
      .Field("closeBtn", &QnSettlementView::closeBtn)
      .Method("GetAward", &QnSettlementView::GetAward)
      .Method("CloseView", &QnSettlementView::CloseView);
}
BG_REGISTER_COMPONENT(QnSettlementView);

void QnSettlementView::Awake() {
  // The listeners capture a handle instead of `this` and test it on every click, so a click that
  // arrives after the view is gone does nothing.
  platform::Ref<QnSettlementView> self(this);
  if (frame::ButtonCustom* get = getBtn.Get()) {
    get->isOpenClickScale = true;
    get->onClick.AddListener([self] {
      if (self) self->GetAward();
    });
  }
  if (platform::Button* close = closeBtn.Get()) {
    close->onClick.AddListener([self] {
      if (!self) return;
      SettlementModel::ReportEvent_rewardButtomClick(true);
      self->CloseView();
    });
  }
}

void QnSettlementView::Start() {
  Layout(false);
}

// Returns before touching any widget when the reward, its award or the balance is missing.
// `success` affects only the close button; texts and icon come from the model each time, so call
// this after the model has changed.
void QnSettlementView::Layout(bool success) {
  const std::shared_ptr<OvDataCommon> data = SettlementModel::data;
  if (!data || !data->award || !data->userCoin) return;
  // With doubles 1 and success false, both offer icons and the close button show. With doubles 0
  // all three are hidden, and the get button becomes the way out.
  UpdatePlayBtn(data->award->doubles == 1, success);
  SetText(awardTxt, DoubleExtensions::ToCurrencyString(data->award->amount, true));
  SetText(balanceTxt, DoubleExtensions::ToCurrencyString(data->userCoin->coin, true));
  frame::NetUtils::SetCurrencyIcon(awardIcon.Get(), data->award->sysCode, data->award->sysIcon);
  Play(SoundName::GameSettle);
}

void QnSettlementView::UpdatePlayBtn(bool isPlay, bool success) {
  Show(playIcon, isPlay);
  Show(doubleIcon, isPlay);
  Show(closeBtn, isPlay && !success);
  // Hiding or showing the icons changes the row's content, so the row is rebuilt at once instead
  // of showing the old arrangement first.
  platform::LayoutRebuilder::ForceRebuildLayoutImmediate(getLayout.Get());
}

void QnSettlementView::GetAward() {
  Play(SoundName::GameEnsure);
  // Tested after the sound and before the report: a press while locked is heard but not counted.
  if (isLockView) return;
  SettlementModel::ReportEvent_rewardButtomClick(false);
  const std::shared_ptr<OvDataCommon> data = SettlementModel::data;
  // Without a double offer, or without a reward at all, the button simply leaves by CloseView.
  if (!data || !data->award || data->award->doubles != 1) {
    CloseView();
    return;
  }
  isLockView = true;
  platform::Ref<QnSettlementView> self(this);
  // Hands only the lock back; the offer stays on screen and can be pressed again.
  auto unlock = [self] {
    if (self) self->isLockView = false;
  };
  auto askDouble = [self] {
    // Time and scene are taken when the request starts. The seconds reported thus leave out the
    // advertisement, and the scene stays the one asked for even if the model's static sceneType
    // changes before the answer.
    const platform::DateTime asked = platform::DateTime::Now();
    const SceneType scene = SettlementModel::sceneType;
    SettlementModel::ReqDouble(
        [self, asked, scene] {
          SDKReport::TrackDoubleReward((platform::DateTime::Now() - asked).TotalSeconds(), PageName(scene));
          if (self) self->OnDoubleAnswered(true, false);
        },
        [self](const std::string& message) {
          const bool withdrawn = message == SettlementModel::kWithdrawnMessage;
          // The offer leaves with the server's word even when the screen has gone.
          if (withdrawn && SettlementModel::data && SettlementModel::data->award)
            SettlementModel::data->award->doubles = 0;
          if (self) self->OnDoubleAnswered(false, withdrawn);
        });
  };
  AdModel::Play(ValueName(SettlementModel::sceneType), AdType::reward, BannerType::size_smart,
                AdModel::RewardedCallbacks(unlock, askDouble));
}

// A plain failure redraws nothing, so the offer remains for another try. A paid or withdrawn
// answer lays out with success true, which removes the close button. The lock is released in every
// case.
void QnSettlementView::OnDoubleAnswered(bool paid, bool withdrawn) {
  if (paid || withdrawn) Layout(true);
  isLockView = false;
}

void QnSettlementView::CloseView() {
  const std::shared_ptr<OvDataCommon> data = SettlementModel::data;
  // The interstitial plays only if a reward exists, its ads.interstitial is 1 and isGetDoubleAward
  // is not set; otherwise the view goes at once.
  if (!data || data->ads.interstitial != 1 || SettlementModel::isGetDoubleAward) {
    DestroySelf();
    return;
  }
  isLockView = true;
  platform::Ref<QnSettlementView> self(this);
  auto destroy = [self] {
    if (self) self->DestroySelf();
  };
  AdModel::Callbacks callbacks;
  // Showing and finishing do nothing here: the view stays until the advertisement is closed, or
  // until it fails to load or to show.
  callbacks[adCallbackType::loadShow] = [] {};
  callbacks[adCallbackType::playFinish] = [] {};
  callbacks[adCallbackType::loadFail] = destroy;
  callbacks[adCallbackType::willShowFail] = destroy;
  callbacks[adCallbackType::close] = destroy;
  AdModel::Play(ValueName(SettlementModel::sceneType), AdType::Interstitial, BannerType::size_smart,
                std::move(callbacks));
}

void QnSettlementView::DestroySelf() {
  if (destroyed_) return;
  // Set before Destroy and before the callback, so a call that comes back in from either returns
  // at the test above.
  destroyed_ = true;
  Destroy();
  if (!SettlementModel::closeCallback.Empty()) SettlementModel::closeCallback.Invoke();
}

}  // namespace reward::cashout
