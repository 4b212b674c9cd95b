/*
 * Shows a won amount and runs the advertisement reward path behind it. The static ShowView
 * overloads store amounts and flags in the shared statics and then open the pop-up, whose Start
 * lays out whatever they hold, so they must be set before OpenPopup. Doubling asks for a second
 * rebate, adds it to the same statics and lays out again. CloseView passes a cash amount on to
 * QnWithdrawView and clears the amounts for the next pop-up.
 */
#include "reward/cashout/qn_reward_view.h"

#include <map>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/data/settings.h"
#include "platform/data/template.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/layout_types.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/core/ad_model.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_gaming.h"
#include "reward/core/sdk_report.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/view_model.h"

namespace reward::cashout {

double QnRewardView::rewardCoins = 0;
double QnRewardView::rewardBonus = 0;
bool QnRewardView::isCanDouble = false;
std::string QnRewardView::adPlacement;
std::shared_ptr<QnWithdrawInfo> QnRewardView::withdrawInfo;

namespace {
// The constant exists so that its initialiser runs at start-up and registers the handler that puts
// the shared statics back to their initial values.
const bool kForgetsRewardState = [] {
  platform::ProcessState::OnEveryReset(&QnRewardView::rewardCoins, [] {
    QnRewardView::rewardCoins = 0;
    QnRewardView::rewardBonus = 0;
    QnRewardView::isCanDouble = false;
    QnRewardView::adPlacement.clear();
    QnRewardView::withdrawInfo.reset();
  });
  return true;
}();

constexpr std::string_view kLogPrefix = "QnRewardView: ";

// The scenes whose shows the reward path counts.
constexpr SceneType kCountedScenes[] = {SceneType::BubbleBox,  SceneType::FloatBox, SceneType::PopupBox,
                                        SceneType::OfflineBox, SceneType::Slot,     SceneType::ScratchCard};
// The scenes whose last show a paid double moves on.
constexpr SceneType kDoubleScenes[] = {SceneType::BubbleBox, SceneType::FloatBox, SceneType::PopupBox};

// The map is built on the first call, so a model can register itself during static initialisation,
// whatever order the source files are initialised in.
std::map<SceneType, QnRewardView::CountedModel>& CountedModels() {
  static std::map<SceneType, QnRewardView::CountedModel> models;
  return models;
}

// Compares the placement with each scene's value name; text that matches none in the list gives
// nullopt, which callers treat as nothing to count.
template <std::size_t N>
std::optional<SceneType> SceneOf(const std::string& placement, const SceneType (&scenes)[N]) {
  for (SceneType scene : scenes)
    if (ValueName(scene) == placement) return scene;
  return std::nullopt;
}

// Calls the registered function on every lookup instead of keeping a model pointer. A scene that
// was not registered, or was registered with an empty function, is logged and gives null.
ViewModelBase* ModelOf(SceneType scene) {
  auto it = CountedModels().find(scene);
  if (it == CountedModels().end() || !it->second) {
    platform::Log::Info(std::string(kLogPrefix) + "no model for " + ValueName(scene));
    return nullptr;
  }
  return &it->second();
}

void ReportPlacement(std::string_view event, const std::string& placement) {
  SDKReport::Report(event, bridge::TextMap{{std::string(QnRewardView::kPlacementKey), placement}});
}

// A rewarded play whose close after a reward runs `rewarded`; every other outcome does nothing.
void PlayRewarded(const std::string& placement, std::function<void()> rewarded) {
  AdModel::Play(placement, AdType::reward, BannerType::size_smart,
                AdModel::RewardedCallbacks({}, std::move(rewarded)));
}

void Show(const platform::Ref<platform::Button>& button, bool shown) {
  if (platform::Button* b = button.Get()) b->gameObject().SetActive(shown);
}
}  // namespace

void QnRewardView::Bind(platform::Binding<QnRewardView>& b) {
  b.Field("closeBtn", &QnRewardView::closeBtn)
      .Field("claimBtn", &QnRewardView::claimBtn)
      .Field("doubleBtn", &QnRewardView::doubleBtn)
      .Field("balanceContent", &QnRewardView::balanceContent)
      .Field("balanceTxt", &QnRewardView::balanceTxt)
      .Field("bonusContent", &QnRewardView::bonusContent)
      .Field("bonusTxt", &QnRewardView::bonusTxt)
      .Field("moneyContent", &QnRewardView::moneyContent)
      .Field("moneyTxt", &QnRewardView::moneyTxt)
      .Field("debugBtn", &QnRewardView::debugBtn)
      .Method("DoublesClick", &QnRewardView::DoublesClick)
      .Method("OpenDebug", &QnRewardView::OpenDebug);
}
BG_REGISTER_COMPONENT(QnRewardView);

void QnRewardView::RegisterCountedModel(SceneType scene, CountedModel model) {
  CountedModels()[scene] = std::move(model);
}

bool QnRewardView::IsCounted(const std::string& placement) {
  return SceneOf(placement, kCountedScenes).has_value();
}

// Moves both pacing values together: a model at play count 4 goes to 5 and gets the current time.
// Without a registered model nothing changes.
void QnRewardView::CountShow(const std::string& placement) {
  std::optional<SceneType> scene = SceneOf(placement, kCountedScenes);
  if (!scene) return;
  if (ViewModelBase* model = ModelOf(*scene)) {
    model->lastShowTime = platform::DateTime::Now();
    model->SetCurrentLevel(model->currentLevel() + 1);
  }
}

void QnRewardView::OpenPopup() {
  SDKUIManager::Instance().ShowView(SceneCommonType::RewardView, {}, -1);
}

void QnRewardView::ShowView(const std::string& placement, bool isShowAd, bool canDouble) {
  // Stored before the play starts, because OnPathRebate and a later DoublesClick read the
  // placement from here.
  adPlacement = placement;
  auto ask = [canDouble] {
    QnSDKCommon::ShowLoading();
    AdRebateModel::ReqFinished([canDouble](const AdRebateInfo& info) {
      QnSDKCommon::HideLoading();
      // Written as a negated comparison so that NaN counts as no reward, along with zero and
      // negative amounts. Such a reply opens no pop-up, reports nothing and counts no show.
      if (!(info.addCoin > 0)) return;
      ShowView(info, canDouble);
      OnPathRebate(info);
    });
  };
  if (!isShowAd) {
    ask();
    return;
  }
  PlayRewarded(placement, ask);
}

void QnRewardView::OnPathRebate(const AdRebateInfo&) {
  ReportPlacement(SDKReportEvent::reward_get, adPlacement);
  CountShow(adPlacement);
}

// Only displays: it sends no report and counts no show, unlike the placement path above.
void QnRewardView::ShowView(double coin, double bonus, bool doubles, const std::string& placement) {
  adPlacement = placement;
  isCanDouble = doubles;
  rewardCoins = coin;
  rewardBonus = bonus;
  OpenPopup();
}

void QnRewardView::ShowView(const AdRebateInfo& info, bool doubles) {
  isCanDouble = doubles;
  rewardCoins = info.addCoin;
  rewardBonus = info.addBonus;
  OpenPopup();
}

// Leaves the coin and bonus statics as they are; CloseView zeroes them, so after a closed pop-up
// only the cash block shows.
void QnRewardView::ShowView(std::shared_ptr<QnWithdrawInfo> info, bool doubles) {
  isCanDouble = doubles;
  withdrawInfo = std::move(info);
  OpenPopup();
}

void QnRewardView::ShowChristmasReward(Action rewardFinish) {
  const std::string placement(kChristmasPlacement);
  PlayRewarded(placement, [placement, rewardFinish = std::move(rewardFinish)] {
    QnSDKCommon::ShowLoading();
    AdRebateModel::ReqChristmas([placement, rewardFinish](const AdRebateInfo& info) {
      QnSDKCommon::HideLoading();
      // Runs before the amount check, so the caller is told even when the rebate brought no coins.
      if (rewardFinish) rewardFinish();
      if (!(info.addCoin > 0)) return;
      // Reports the captured placement, since this path leaves adPlacement alone. Doubling is off
      // here, so the button that would play adPlacement stays hidden.
      ReportPlacement(SDKReportEvent::reward_get, placement);
      ShowView(info, false);
    });
  });
}

void QnRewardView::Awake() {
  platform::WireClick(closeBtn, *this, &QnRewardView::CloseView);
  platform::WireClick(claimBtn, *this, &QnRewardView::CloseView);
  platform::WireClick(doubleBtn, *this, &QnRewardView::DoublesClick);
  platform::WireClick(debugBtn, *this, &QnRewardView::OpenDebug);
}

void QnRewardView::Start() {
  Layout();
  platform::Ref<QnRewardView> self(this);
  // The advertisement's outcome can arrive after the pop-up is gone, hence the handle check before
  // the panel is raised.
  AdModel::ShowNative(gameObject().name(), RaycasterOf(*this), [self](bool shown) {
    if (!shown || !self) return;
    platform::Transform* child = self->transform().Find(std::string(kLiftedChild));
    platform::RectTransform* rect = child ? child->gameObject().rectTransform() : nullptr;
    if (rect) rect->SetOffsetMin({0, kNativeLift});
  });
}

// Builds the whole pop-up from the statics, so it can run again after a double. Each block shows
// only for its own amount: with 50 coins, no bonus and no cash, only the balance block is visible.
void QnRewardView::Layout() {
  SetActive(balanceContent, rewardCoins > 0);
  if (rewardCoins > 0) SetText(balanceTxt, DoubleExtensions::ToCurrencyString(rewardCoins, true));
  SetActive(bonusContent, rewardBonus > 0);
  if (rewardBonus > 0) SetText(bonusTxt, DoubleExtensions::ToCurrencyString(rewardBonus, true));
  SetActive(moneyContent, withdrawInfo != nullptr);
  if (withdrawInfo) {
    // Before login info exists the amount is shown without a currency symbol.
    std::string symbol = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
    SetText(moneyTxt, symbol + DoubleExtensions::ToCurrencyString(withdrawInfo->amount, true));
  }
  // Either the claim button stands alone, or the close and double buttons stand together; claim
  // and close both end in CloseView.
  Show(claimBtn, !isCanDouble);
  Show(closeBtn, isCanDouble);
  Show(doubleBtn, isCanDouble);
  if (platform::Button* b = doubleBtn.Get()) {
    // Rebuilds the button's layout at once instead of waiting for the regular layout pass.
    if (platform::RectTransform* rect = b->gameObject().rectTransform())
      platform::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  }
}

// A double is a second rewarded play with its own rebate request, not a multiplication of the
// first amount.
void QnRewardView::DoublesClick() {
  platform::Ref<QnRewardView> self(this);
  PlayRewarded(adPlacement, [self] {
    QnSDKCommon::ShowLoading();
    AdRebateModel::ReqFinished([self](const AdRebateInfo& info) { OnDoubleRebate(self, info); });
  });
}

// Static with a handle, so a view closed meanwhile loses only the layout. The reply is added to
// what is held: 100 coins and a reply of 80 give 180.
void QnRewardView::OnDoubleRebate(platform::Ref<QnRewardView> self, const AdRebateInfo& info) {
  QnSDKCommon::HideLoading();
  if (!(info.addCoin > 0)) return;
  rewardCoins += info.addCoin;
  rewardBonus += info.addBonus;
  // Cleared before Layout so that the claim button replaces the double offer, which limits a
  // pop-up to one paid double.
  isCanDouble = false;
  if (self) self->Layout();
  ReportPlacement(SDKReportEvent::reward_double_get, adPlacement);
  // Only the time moves on; the play count stays, because the first reward already counted this
  // show. Offline box, slot and scratch card are not in this list.
  if (std::optional<SceneType> scene = SceneOf(adPlacement, kDoubleScenes)) {
    if (ViewModelBase* model = ModelOf(*scene)) model->lastShowTime = platform::DateTime::Now();
  }
}

void QnRewardView::CloseView() {
  if (isLockView) return;
  std::string name = gameObject().name();
  Destroy();
  // The cash-out must receive the shared pointer before it is reset below. The statics are then
  // cleared so that the next pop-up does not show this one's amounts.
  if (withdrawInfo) QnWithdrawView::ShowView(withdrawInfo, [] {});
  rewardCoins = 0;
  rewardBonus = 0;
  withdrawInfo.reset();
  AdModel::HideNative(name);
}

void QnRewardView::OpenDebug() {
  platform::DateTime now = platform::DateTime::Now();
  // The first tap is measured against MinValue, so it starts the count at 1. Seven more, each at
  // most 250 ms after the one before, bring it to 8 and open the log panel; a slower tap starts
  // again at 1.
  if ((now - lastClickTime).TotalMilliseconds() > kDebugTapMilliseconds) {
    click = 1;
  } else if (++click >= kDebugTaps) {
    // lastClickTime is not updated on this path, but the next tap gives 1 either way: by the reset
    // or by counting up from 0.
    click = 0;
    platform::Settings::Current().SetInt(SDKGaming::kLogSwitchKey, 1);
    SDKGaming::ShowLogView();
    return;
  }
  lastClickTime = now;
}

}  // namespace reward::cashout
