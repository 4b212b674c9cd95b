#pragma once
// What the reward core reaches above itself: the features built on it (boxes, sign-in, notice
// bar, bonus pool, currency mall, newcomer welfare, offer wall, the extension features' models,
// the withdrawal records, the view layer). Each feature fills its hooks from its library's
// Install(); unset, a hook skips its step with one log line. A hook that several libraries above
// call lives here too.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/action.h"
#include "platform/core/hook.h"
#include "platform/core/math.h"
#include "reward/core/achievement_model.h"
#include "reward/core/ad_rebate_coin_info.h"
#include "reward/core/old_invited_config.h"
#include "reward/core/qn_integral_item.h"
#include "reward/core/qn_invitation_ad_withdraw_record.h"
#include "reward/core/qn_new_user_amount.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/qn_withdraw_type.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_view_life_listener.h"
#include "reward/core/user_score_info.h"
#include "reward/core/withdraw_items.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace reward::ports {

// --- The login ---
// The sign-in's automatic opening, without a listener; the offline box's is
// OfflineBoxModelAutoShow below, with no listener.
inline platform::Hook<void()> SignInAutoShow{"QnSDK: sign-in"};
// The scrolling-notice model's ReqCallBack.
inline platform::Hook<void(const QnSDK::Marquee&)> NoticeReqCallBack{"QnSDK: scrolling notice"};
// Raised once per synchronised day of year; each daily model sets its played count back to 0
// from its own Install().
inline platform::Action<> DailyReset;

// --- The balance store ---
// The bonus-pool record request without a failure action; `done` runs only on success.
inline platform::Hook<void(std::function<void(const QnAdRebateCoinInfo&)> done)> ReqBonusPool{
    "UserScoreInfo: bonus pool"};
// The stored newcomer-guide state; 1 = done.
inline platform::Hook<std::int32_t()> NewcomerWelfareGuide{"UserScoreInfo: newcomer guide", 0};
// The newcomer-welfare task model's data listener.
inline platform::Hook<void(UserScoreInfo::NewcomerWelfareTaskType, std::int32_t)> NewcomerWelfareData{
    "UserScoreInfo: newcomer-welfare tasks"};
// The offer wall's offers; nothing while its configuration or list is absent.
inline platform::Hook<std::optional<std::vector<UserScoreInfo::Offer>>()> OfferWallOffers{
    "UserScoreInfo: offer wall", std::nullopt};

// --- The currency mall: the one port that the balance store, the custom coins and the game's
// bridge share ---
struct CurrencyMall {
  // The mall's stored custom-coin balance; the setter stores it and tells the mall's listener.
  static inline platform::Hook<double()> GameCoin{"currency mall: custom-coin balance", 0.0};
  static inline platform::Hook<void(double)> SetGameCoin{"currency mall: custom-coin balance store"};
  // The mall's GameCoinShowRate; unset, a credit counts one to one (CustomCoinModel::kFallbackShowRate).
  static inline platform::Hook<double()> GameCoinShowRate{"currency mall: show rate", 1.0};
  static inline platform::Hook<void(double)> SetGameCoinShowRate{"currency mall: show rate store"};
  // The mall's custom-coin rate.
  static inline platform::Hook<void(double rate)> SetGameCoinRate{"currency mall: coin rate"};
};

// --- The view layer ---
// The slot, wheel and scratch-card models' Show without a listener (the entrance button).
inline platform::Hook<void()> SlotShow{"QnEntrance: slot machine"};
inline platform::Hook<void()> TurntableShow{"QnEntrance: wheel"};
inline platform::Hook<void()> ScratchCardShow{"QnEntrance: scratch card"};

// The game's guide mask over a button, closed when the button is tapped.
inline platform::Hook<void()> HideGuideMask{"GameUtil: HideGuideMask"};

// --- The extension features, as the generic entrance and the callers below them reach them ---
using ExtendsShowHook = platform::Hook<void(std::shared_ptr<SDKViewLifeListener> listener)>;
// Each extension feature's model Show, by the feature's view type; each feature fills its own.
// A value outside the enumeration gets the hook of None, which no feature fills.
inline ExtendsShowHook& ExtendsModelShow(ExtendsSceneType type) {
  static const std::vector<std::unique_ptr<ExtendsShowHook>> hooks = [] {
    std::vector<std::unique_ptr<ExtendsShowHook>> made;
    for (std::int32_t i = 0; i < kExtendsSceneTypeCount; ++i)
      made.push_back(std::make_unique<ExtendsShowHook>(
          "extension feature " + ValueName(static_cast<ExtendsSceneType>(i)) + ": model Show"));
    return made;
  }();
  const auto index = static_cast<std::int32_t>(type);
  return *hooks[index >= 0 && index < kExtendsSceneTypeCount ? index : 0];
}
// The withdrawal service's records of one source feature, without a failure action.
inline platform::Hook<void(QnWithdrawType type,
                           std::function<void(const QnInvitationAdWithdrawRecord&)> finish)>
    GetWithdrawRecord{"QnExtendsEntrance: withdrawal records"};
// The offer-wall model's ordered list (offers are QnIntegralItem); `fail` gets the message.
using IntegralWallList = std::vector<std::shared_ptr<QnIntegralItemInt>>;
inline platform::Hook<void(std::function<void(const IntegralWallList&)> success,
                           std::function<void(const std::string&)> fail)>
    IntegralWallReqConfig{"QnExtendsEntrance: offer-wall list"};
// The offer-wall home pop-up with one offer, and its opened-in-this-process flag.
inline platform::Hook<void(std::shared_ptr<const QnIntegralItem> offer,
                           std::shared_ptr<SDKViewLifeListener> listener)>
    IntegralWallHomeShow{"QnExtendsEntrance: offer-wall home pop-up"};
inline platform::Hook<bool()> IntegralWallHomeIsShow{"QnExtendsEntrance: offer-wall home pop-up flag", false};
inline platform::Hook<void(bool)> SetIntegralWallHomeIsShow{
    "QnExtendsEntrance: offer-wall home pop-up flag store"};

// The offer-wall banner: activating it makes it check its record again and show or hide itself.
// Nothing while no banner exists.
inline platform::Hook<void()> ActivateBanner{"offer-wall banner: activate"};

// --- The later features that the game's reward glue opens (RewardBridge, SDKManager) ---
// Each feature fills its own from its Install(). Unset, the glue tells a Show's listener
// OnFail(kFeatureAbsentText); the other operations give their failure value.
inline constexpr std::string_view kFeatureAbsentText = "feature not available";
using ViewListener = std::shared_ptr<SDKViewLifeListener>;
// The boxes: BubbleModel, FloatModel, PopupBoxModel, OfflineBoxModel.
inline platform::Hook<void(platform::Vector3 localPosition, ViewListener listener)> BubbleModelShow{
    "BubbleModel: Show"};
inline platform::Hook<void()> BubbleModelRemove{"BubbleModel: Remove"};
inline platform::Hook<void(ViewListener listener)> FloatModelShow{"FloatModel: Show"};
inline platform::Hook<void()> FloatModelRemove{"FloatModel: Remove"};
inline platform::Hook<void(ViewListener listener)> PopupBoxModelShowWithoutLoading{
    "PopupBoxModel: ShowWithoutLoading"};
inline platform::Hook<void(ViewListener listener)> OfflineBoxModelAutoShow{"OfflineBoxModel: AutoShow"};
// Sign-in, scratch card and wheel with a listener.
inline platform::Hook<void(ViewListener listener)> SignInModelAutoShow{"SignInModel: AutoShow"};
inline platform::Hook<void(ViewListener listener)> ScratchCardModelShow{"ScratchCardModel: Show"};
inline platform::Hook<void(ViewListener listener)> TurntableModelShow{"TurntableModel: Show"};
// The settlement screen over an achievement reply.
inline platform::Hook<void(std::shared_ptr<OvData_Achievement> data, SceneType sceneType,
                           ViewListener listener)>
    SettlementModelShow{"SettlementModel: Show"};
// The native withdrawal page of a coin system; `done` gets the device's answer.
inline platform::Hook<void(const std::string& sysCode, std::function<void(const std::string&)> done)>
    WithdrawModelOpenWithdraw{"WithdrawModel: OpenWithdraw"};
// The virtual card: its entrance on the main screen and its model's guide action.
inline platform::Hook<void(platform::GameObject& entrance)> CreditCardEntranceFlushUI{
    "QnCreditCardEntrance: FlushUI"};
inline platform::Hook<void(platform::GameObject& entrance)> CreditCardEntranceOpenGift{
    "QnCreditCardEntrance: OpenCreditCardGift"};
inline platform::Hook<void(std::function<void()> guide)> CreditCardEntranceGuideAdd{
    "QnCreaditCardEntranceModle: QnCreaditCardEntranceGuide"};
// The task features' entrances of the main screen.
inline platform::Hook<void(platform::GameObject& entrance)> DailyBonusEntranceFlushUI{
    "QnDailyBonusEntrance: FlushUI"};
inline platform::Hook<void(platform::GameObject& entrance)> OldInvitedEntranceFlushUI{
    "QnOldInvitedEntrance: FlushUI"};
inline platform::Hook<void(platform::GameObject& entrance)> NewcomerWelfareEntranceFlushUI{
    "QnNewcomerWelfareEntrance: FlushUI"};
inline platform::Hook<void(platform::GameObject& entrance)> BonusPoolEntranceFlushUI{
    "QnBonusPoolEntrance: FlushUI"};
inline platform::Hook<void(platform::GameObject& entrance, double balance, double bonus)>
    BonusPoolEntranceDiamondCurrencyUpdate{"QnBonusPoolEntrance: DiamondCurrencyUpdate"};
// The extension models' operations beside their Show (ExtendsModelShow).
inline platform::Hook<void()> ChristmasTaskAddLevel{"QnChristmasTaskModel: AddChristmasTaskLevel"};
inline platform::Hook<void()> DailyTaskShowGuideView{"DailyTaskModel: ShowGuideView"};
inline platform::Hook<void(std::int32_t times)> CurrencyMallSetGameLevel{"QnCurrencyMallModel: GameLevel"};
// Unset, the request fails.
inline platform::Hook<void(std::function<void(std::int32_t invitedUserNum)> success,
                           std::function<void(const std::string&)> fail)>
    OldInvitedReqConfig{"QnOldInvitedModel: ReqConfig"};

// --- The feature guides ---
// The old-invited model's commonData: its configuration once loaded.
inline platform::Hook<std::optional<OldInvitedConfig>()> OldInvitedCommonData{
    "guides: old-invited configuration", std::nullopt};
// The points-mall model's newUserWithdrawItems: the new-user items of the page last opened.
inline platform::Hook<std::optional<std::vector<WithdrawItems>>()> PointsMallNewUserWithdrawItems{
    "guides: points-mall new-user items", std::nullopt};

// --- The new-user envelope ---
// The envelope model's offer request, which the malls and the virtual card call directly: the
// offer, or a code (-2: no reply, -3: an unusable reply) and the message.
inline platform::Hook<void(std::function<void(const QnNewUserAmount&)> success,
                           std::function<void(std::int32_t code, const std::string& msg)> fail)>
    ReqNewUserEnvelope{"new-user envelope: offer request"};

}  // namespace reward::ports
