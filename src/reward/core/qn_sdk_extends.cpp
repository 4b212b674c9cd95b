/*
 * Decides whether an extension feature is open to this player. SceneEntrance maps the scene type
 * to a member of GameScenesMap through SwitchOf, then reads that member from the stored login
 * record, with one more device check through HasAdId for the coin wall. The loading calls pass
 * straight on to QnSDKCommon.
 */
#include "reward/core/qn_sdk_extends.h"

#include <exception>
#include <optional>
#include <string>

#include "bridge/platform_util.h"
#include "platform/core/log.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/sdk_config.h"

namespace reward {

// Gives a pointer to member rather than a value, so the mapping needs no login record and the
// caller can also tell which switch it got. Related pages share a switch: BonusPool,
// BonusPoolRecord and BonusPoolRule give bonus_pool and so open and close together.
std::int32_t GameScenesMap::*QnSDKExtends::SwitchOf(ExtendsSceneType type) {
  using E = ExtendsSceneType;
  switch (type) {
    case E::InviteTask:
      return &GameScenesMap::invitation;
    case E::NoviceTask:
      return &GameScenesMap::new_user_envelope;
    case E::WithdrawPage:
    case E::PointsMall:
    case E::ConfirmInformation:
    case E::PointsMallRecord:
    case E::PointsMallRule:
      return &GameScenesMap::ad_rebate;
    case E::LuckyDrawPhone:
    case E::LuckyDrawPhoneRule:
      return &GameScenesMap::lucky_draw;
    case E::FriendRebate:
    case E::FriendRebateRule:
    case E::FriendRebateRank:
    case E::FriendRebateRecord:
      return &GameScenesMap::invitation_ad_rebate;
    case E::IntegralWall:
    case E::IntegralWallRule:
    case E::IntegralWallHome:
      return &GameScenesMap::coin_wall;
    case E::BonusPool:
    case E::BonusPoolRecord:
    case E::BonusPoolRule:
      return &GameScenesMap::bonus_pool;
    case E::NewcomerWelfare:
    case E::NewcomerWelfareTask:
      return &GameScenesMap::newcomer_task;
    case E::ChristmasTask:
    case E::ChristmasReward:
      return &GameScenesMap::christmas;
    case E::DailyBonus:
    case E::DailyBonusRecord:
      return &GameScenesMap::daily_bonus;
    case E::OldInvited:
    case E::OldInvitedRule:
      return &GameScenesMap::old_invited;
    case E::NewLuckyWheel:
      return &GameScenesMap::new_lucky_wheel;
    case E::PopUpAd:
      return &GameScenesMap::pop_up_ad;
    case E::Announce:
      return &GameScenesMap::announce;
    case E::CurrencyMall:
      return &GameScenesMap::custom_withdraw;
    case E::GuessColor:
      return &GameScenesMap::guess_color;
    case E::Operational:
      return &GameScenesMap::Balance;
    case E::OnlineShopGiftSelection:
    case E::OnlineShopGiftTaskView:
      return &GameScenesMap::online_shop;
    default:
      return nullptr;
  }
}

bool QnSDKExtends::HasAdId() {
  std::optional<std::string> adId;
  // An unavailable bridge counts as having no id, so the exception does not reach the code that
  // asks about a scene.
  try {
    adId = bridge::PlatformUtil::GetInstance().GetAdId();
  } catch (const std::exception& e) {
    platform::Log::Warning(std::string("QnSDKExtends: no advertising id, the bridge is unavailable: ") +
                           e.what());
    return false;
  }
  return adId && !adId->empty() && *adId != LoginConfig::kCommonDefault;
}

bool QnSDKExtends::SceneEntrance(ExtendsSceneType type) {
  if (!FrameConst::loginInfo) return false;
  std::int32_t GameScenesMap::*flag = SwitchOf(type);
  if (!flag) return false;
  // Comparing the member pointer covers the three IntegralWall types at once, and the device is
  // not asked for other scenes.
  if (flag == &GameScenesMap::coin_wall && !HasAdId()) return false;
  return FrameConst::loginInfo->configDto.gameScenesMap.*flag == 1;
}

void QnSDKExtends::ShowLoading() {
  QnSDKCommon::ShowLoading();
}

void QnSDKExtends::HideLoading() {
  QnSDKCommon::HideLoading();
}

}  // namespace reward
