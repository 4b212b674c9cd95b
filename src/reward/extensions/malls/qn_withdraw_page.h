#pragma once
// A mall page and the daily sign-in reply, as the main server sends them (the field names are the
// JSON keys of the reply's data). Both malls use them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/json.h"
#include "reward/core/withdraw_items.h"

namespace reward {

// The malls' tabs and the item types.
enum class PointsMallEnum : std::int32_t { None = 0, Money = 1, GiftCard = 2, Goods = 3 };

struct QnWithdrawPage {
  double amount = 0;  // the balance as money
  double coin = 0;    // the balance in points (currency mall: custom-coin units)
  bool sign = false;  // signed in today
  std::vector<WithdrawItems> withdrawItems;
  std::string withdrawType;
  std::string withdrawTypeIcon;
  std::int32_t rate = 0;  // points per unit of money
  double exchange = 0;    // money per custom-coin unit (currency mall)
  BG_RECORD(QnWithdrawPage, amount, coin, sign, withdrawItems, withdrawType, withdrawTypeIcon, rate, exchange)
};

struct RebateSign {
  std::int32_t day = 0;  // days signed in, this one included
  bool signResult = false;
  BG_RECORD(RebateSign, day, signResult)
};

}  // namespace reward
