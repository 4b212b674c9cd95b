#pragma once
// Asks the main server to credit the rebate of a finished rewarded advertisement.
//
// `finish` runs exactly once per request: with the credited amounts on success, with an all-zero
// record on every failure. A refusal or an unusable reply is reported as a failed rebate; a
// request that got no reply is not reported. The shown balance follows a credit of more than 0.
#include <functional>
#include <string>
#include <string_view>

namespace reward {

struct AdRebateInfo {
  double addCoin = 0;
  double coins = 0;
  double addBonus = 0;
  double bonus = 0;
};

class AdRebateModel {
 public:
  using Finish = std::function<void(const AdRebateInfo&)>;

  // Shared with the lucky wheel's result request.
  static constexpr std::string_view kRebatePath = "/ad/rebate";
  static constexpr std::string_view kEnvelopeDataKey = "data";
  static constexpr std::string_view kGameCodeKey = "gameCode";
  static constexpr std::string_view kAddCoinKey = "addCoin";
  static constexpr std::string_view kCoinsKey = "coins";
  static constexpr std::string_view kAddBonusKey = "addBonus";
  static constexpr std::string_view kBonusKey = "bonus";
  static constexpr std::string_view kChristmasGameCode = "christmas_tree";

  static void ReqFinished(const std::string& gameCode, Finish finish);
  static void ReqFinished(Finish finish);
  static void ReqChristmas(Finish finish);
};

}  // namespace reward
