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
  // The smallest money amount of yesterday's pool that may be cashed out.
  double minAmount = 0;
  // The server's key, letter for letter; nothing reads it.
  double maxAmminAmountount = 0;
  // Units per one unit of the account's money.
  std::int32_t rate = 0;
  std::int64_t curTime = 0;  // the server's clock, Unix seconds
  // 1: the pool's days run in the device's zone.
  std::int32_t isLocalZone = 0;
  BG_RECORD(QnAdRebateCoinInfo, coin, todayBonus, yesterdayBonus, take, minAmount, maxAmminAmountount, rate,
            curTime, isLocalZone)
};

}  // namespace reward
