#pragma once
// The bonus-pool record of the main server (the reward balance and the daily bonuses), mapped by
// field name. Defined in the core because the score store caches it; the bonus-pool feature
// fetches it.
#include <cstdint>

#include "platform/data/json.h"

namespace reward {

struct QnAdRebateCoinInfo {
  double coin = 0;  // the reward balance
  double todayBonus = 0;
  double yesterdayBonus = 0;
  std::int32_t take = 0;  // non-zero once yesterday's bonus was taken
  BG_RECORD(QnAdRebateCoinInfo, coin, todayBonus, yesterdayBonus, take)
};

}  // namespace reward
