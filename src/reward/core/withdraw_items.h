#pragma once
// One exchange item of a mall page and its conditions, as the main server sends them (the field
// names are the JSON keys). Defined in the core because the mall guides read the items.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/json.h"

namespace reward {

// One condition of an item.
struct Tasks {
  double amount = 0;
  // The condition's kind: one of the malls' four condition codes, or any other text.
  std::string gameCode{};
  std::string title{};
  std::int32_t levels = 0;        // target count
  std::int32_t currentLevel = 0;  // reached count; days signed in for a sign-in condition
  std::int32_t taked = 0;
  BG_RECORD(Tasks, amount, gameCode, title, levels, currentLevel, taked)
};

struct WithdrawItems {
  double amount = 0;  // price in money
  // 3: a new-user item.
  std::int32_t resetType = 0;
  std::int32_t id = 0;
  std::int32_t goodsId = 0;
  std::int32_t maxWithdrawTimes = 0;
  // At maxWithdrawTimes or above the item is exhausted.
  std::int32_t withdrawTimes = 0;
  std::string image{};
  // The tab: 1 money, 2 gift card, 3 goods; any other value is in no tab.
  std::int32_t type = 0;
  // 1: not limited by the balance.
  std::int32_t unCheck = 0;
  std::vector<Tasks> tasks{};
  std::string title{};
  BG_RECORD(WithdrawItems, id, goodsId, amount, maxWithdrawTimes, withdrawTimes, image, type, resetType,
            unCheck, tasks, title)

  static constexpr std::int32_t kNewUserResetType = 3;
  bool IsNewUser() const { return resetType == kNewUserResetType; }
  bool IsExhausted() const { return withdrawTimes >= maxWithdrawTimes; }
};

}  // namespace reward
