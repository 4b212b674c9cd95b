#pragma once
// The three sample friends that the friend-rebate and old-invited guides put into an empty list,
// with money values in the account's currency.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "reward/core/invited_ad_rebates.h"
#include "reward/core/old_invited_ad_rebates.h"

namespace reward {

class QnGuideViewDemoFriends {
 public:
  static constexpr std::size_t kCount = 3;
  static constexpr std::string_view kUserIdPrefix = "Friend00";
  // The currencies with values of their own, in the order of the value columns.
  static const std::array<std::string_view, 5>& Currencies();

  struct Row {
    std::string userId;
    std::int32_t num = 0;
    double money = 0;
  };
  // The rows for a currency code, compared in upper case; other codes get the default values.
  static std::array<Row, kCount> Rows(std::string_view currency);
  // The rows for the logged-in account's currency.
  static std::array<Row, kCount> ForAccount();

  static InvitedAdRebates ToInvited(const Row& row);
  static OldInvitedAdRebates ToOldInvited(const Row& row);
};

}  // namespace reward
