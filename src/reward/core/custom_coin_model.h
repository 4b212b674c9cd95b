#pragma once
// The main server's custom coins.
//
// The custom coins are stored by the currency mall, which stands above the core; it reaches this
// file through CustomCoinModel::Links. An empty member skips its step with one log line.
#include <functional>
#include <string_view>

#include "reward/core/user_score_info.h"

namespace reward {

class CustomCoinModel {
 public:
  using Finish = std::function<void(double)>;

  struct Links {
    // The currency mall's GameCoinShowRate.
    std::function<double()> getGameCoinShowRate;
    std::function<void(double)> setGameCoinShowRate;
    // Stores the mall's GameCoin, which tells the mall's listener.
    std::function<void(double)> setGameCoin;
  };

  static constexpr std::string_view kTotalCoinPath = "/custom/coin/total";
  static constexpr std::string_view kAddCoinPath = "/custom/coin/add";
  static constexpr std::string_view kRequestBody = "{}";
  static constexpr std::string_view kTotalMember = "totalCoin";
  static constexpr std::string_view kRateMember = "showRate";
  static constexpr std::string_view kAddedMember = "addCoin";
  // Used for a credit while no mall gives its show rate.
  static constexpr double kFallbackShowRate = 1;

  static void InstallLinks(Links links);
  static const Links& GetLinks();
  // Forgets the links and the skip notes (tests).
  static void Reset();

  // Never fails towards the caller: a refused or failed request gives 0.
  static void ReqTotalCoin(Finish finish);
  // finish gets the credit in shown units.
  static void ReqAddCoin(Finish finish);
};

// Points the balance store's custom-coin total at CustomCoinModel.
void SetDefaultCoinLinks(UserScoreInfo::Links& links);

}  // namespace reward
