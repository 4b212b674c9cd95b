#pragma once
// The main server's custom coins.
//
// The custom coins are stored by the currency mall, which stands above the core and is reached
// through ports::CurrencyMall.
#include <functional>
#include <string_view>

#include "reward/core/user_score_info.h"

namespace reward {

class CustomCoinModel {
 public:
  using Finish = std::function<void(double)>;

  static constexpr std::string_view kTotalCoinPath = "/custom/coin/total";
  static constexpr std::string_view kAddCoinPath = "/custom/coin/add";
  static constexpr std::string_view kRequestBody = "{}";
  static constexpr std::string_view kTotalMember = "totalCoin";
  static constexpr std::string_view kRateMember = "showRate";
  static constexpr std::string_view kAddedMember = "addCoin";
  // Used for a credit while no mall gives its show rate.
  static constexpr double kFallbackShowRate = 1;

  // Never fails towards the caller: a refused or failed request gives 0.
  static void ReqTotalCoin(Finish finish);
  // finish gets the credit in shown units.
  static void ReqAddCoin(Finish finish);
};

}  // namespace reward
