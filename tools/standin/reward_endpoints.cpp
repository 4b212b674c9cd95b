/*
 * Assembles the reward servers by handing one Backend to the installer of each feature area in
 * turn. It holds no routes or state of its own; the handlers registered by the areas do the work
 * when requests arrive. Calls between areas, such as the rebate handler's use of SpinNewWheel, are
 * plain function calls and do not pass through this list.
 */
#include "standin/reward_endpoints.h"

#include "standin/achievement_endpoints.h"
#include "standin/affiliate_endpoints.h"
#include "standin/bonus_pool_endpoints.h"
#include "standin/card_endpoints.h"
#include "standin/cdn_endpoints.h"
#include "standin/config_endpoints.h"
#include "standin/custom_coin_endpoints.h"
#include "standin/daily_bonus_endpoints.h"
#include "standin/daily_task_endpoints.h"
#include "standin/devtools_endpoints.h"
#include "standin/friend_rebate_endpoints.h"
#include "standin/guess_color_endpoints.h"
#include "standin/invite_task_endpoints.h"
#include "standin/lottery_endpoints.h"
#include "standin/mall_endpoints.h"
#include "standin/new_wheel_endpoints.h"
#include "standin/newcomer_endpoints.h"
#include "standin/novice_endpoints.h"
#include "standin/offer_wall_endpoints.h"
#include "standin/old_invited_endpoints.h"
#include "standin/online_shop_endpoints.h"
#include "standin/operations_endpoints.h"
#include "standin/rate_endpoints.h"
#include "standin/rebate_endpoints.h"
#include "standin/settlement_endpoints.h"
#include "standin/withdraw_endpoints.h"

namespace standin {

// An area's routes are registered here only if its installer is called, so a new area needs both
// its include above and a line below. The backend is passed by reference, so all the registrations
// land on the caller's object.
void InstallRewardEndpoints(Backend& backend) {
  InstallConfigEndpoints(backend);
  InstallCustomCoinEndpoints(backend);
  InstallOfferWallEndpoints(backend);
  InstallRebateEndpoints(backend);
  InstallAchievementEndpoints(backend);
  InstallSettlementEndpoints(backend);
  InstallRateEndpoints(backend);
  InstallWithdrawEndpoints(backend);
  InstallCardEndpoints(backend);
  InstallMallEndpoints(backend);
  InstallNoviceEndpoints(backend);
  InstallOnlineShopEndpoints(backend);
  InstallOperationsEndpoints(backend);
  InstallLotteryEndpoints(backend);
  InstallAffiliateEndpoints(backend);
  InstallBonusPoolEndpoints(backend);
  InstallDailyBonusEndpoints(backend);
  InstallNewWheelEndpoints(backend);
  InstallFriendRebateEndpoints(backend);
  InstallOldInvitedEndpoints(backend);
  InstallNewcomerEndpoints(backend);
  InstallCdnEndpoints(backend);
  InstallGuessColorEndpoints(backend);
  InstallDailyTaskEndpoints(backend);
  InstallInviteTaskEndpoints(backend);
  InstallDevtoolsEndpoints(backend);
}

}  // namespace standin
