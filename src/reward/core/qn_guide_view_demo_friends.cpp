/*
 * Builds sample friend rows from fixed tables and converts them to the two rebate record types.
 * ForAccount passes the login's currency code to Rows, which looks it up in Currencies(); the
 * position found there is the column index into kCurrencyMoney.
 */
#include "reward/core/qn_guide_view_demo_friends.h"

#include <algorithm>
#include <cctype>

#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk.h"

namespace reward {

namespace {
constexpr std::array<std::int32_t, QnGuideViewDemoFriends::kCount> kNums = {200, 100, 100};
constexpr std::array<double, QnGuideViewDemoFriends::kCount> kDefaultMoney = {200, 100, 100};
// Per row, one value per currency of Currencies().
constexpr std::array<std::array<double, 5>, QnGuideViewDemoFriends::kCount> kCurrencyMoney = {{
    {300000, 100, 600, 2000, 8000},
    {150000, 50, 300, 1000, 4000},
    {150000, 50, 300, 1000, 4000},
}};
}  // namespace

const std::array<std::string_view, 5>& QnGuideViewDemoFriends::Currencies() {
  // The order must match the columns of kCurrencyMoney, and the codes must be upper case, since
  // Rows converts only its argument. kBrlCurrencyCode, at index 1, gives the amounts 100, 50 and
  // 50.
  static const std::array<std::string_view, 5> codes = {DoubleExtensions::kIdrCurrencyCode,
                                                        QnSDK::kBrlCurrencyCode, QnSDK::kThbCurrencyCode,
                                                        QnSDK::kRubCurrencyCode, QnSDK::kNgnCurrencyCode};
  return codes;
}

std::array<QnGuideViewDemoFriends::Row, QnGuideViewDemoFriends::kCount> QnGuideViewDemoFriends::Rows(
    std::string_view currency) {
  std::string upper(currency);
  // std::toupper is undefined for negative values other than EOF, so each character goes through
  // unsigned char.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const auto& codes = Currencies();
  const auto found = std::find(codes.begin(), codes.end(), upper);
  std::array<Row, kCount> rows;
  for (std::size_t i = 0; i < kCount; ++i) {
    // Gives Friend000, Friend001 and Friend002.
    rows[i].userId = std::string(kUserIdPrefix) + std::to_string(i);
    rows[i].num = kNums[i];
    rows[i].money = found == codes.end() ? kDefaultMoney[i]
                                         : kCurrencyMoney[i][static_cast<std::size_t>(found - codes.begin())];
  }
  return rows;
}

std::array<QnGuideViewDemoFriends::Row, QnGuideViewDemoFriends::kCount> QnGuideViewDemoFriends::ForAccount() {
  // Without a login the code is empty and Rows falls back to the default amounts.
  return Rows(FrameConst::loginInfo ? std::string_view(FrameConst::loginInfo->accountDto.currency)
                                    : std::string_view());
}

InvitedAdRebates QnGuideViewDemoFriends::ToInvited(const Row& row) {
  InvitedAdRebates r;
  r.userId = row.userId;
  r.num = row.num;
  // The row's money goes into coin here, but into amount in ToOldInvited.
  r.coin = row.money;
  return r;
}

OldInvitedAdRebates QnGuideViewDemoFriends::ToOldInvited(const Row& row) {
  OldInvitedAdRebates r;
  r.userId = row.userId;
  r.num = row.num;
  r.amount = row.money;
  return r;
}

}  // namespace reward
