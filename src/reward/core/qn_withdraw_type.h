#pragma once
// The feature a withdrawal's money comes from. The value name travels as text in withdrawal bodies,
// record queries and report values.
#include <cstdint>

#include "platform/data/json.h"

namespace reward {

enum class QnWithdrawType : std::int32_t {
  invitation = 0,
  daily_task = 1,
  new_user_envelope = 2,
  ad_rebate = 3,
  bonus_pool = 4,
  newcomer_task = 5,
  daily_bonus = 6,
  old_invited = 7,
  new_lucky_wheel = 8,
  coin_wall = 9,
  custom_withdraw = 10,
};
BG_ENUM(QnWithdrawType, invitation, daily_task, new_user_envelope, ad_rebate, bonus_pool, newcomer_task,
        daily_bonus, old_invited, new_lucky_wheel, coin_wall, custom_withdraw)

}  // namespace reward
