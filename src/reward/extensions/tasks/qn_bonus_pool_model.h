#pragma once
// The bonus pool's model: fetches the player's pool record (balance, today's and yesterday's pools,
// minimum, rate, the server's clock) and opens the pool's screen on it. Every successful fetch,
// whoever started it, is also raised on infoSyncListener so that live entrances follow it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/action.h"
#include "reward/core/ad_rebate_coin_info.h"
#include "reward/core/extends_view_model.h"

namespace reward {

class QnBonusPoolModel : public extends::ViewModel<QnBonusPoolModel> {
 public:
  using Success = std::function<void(const QnAdRebateCoinInfo&)>;
  using Fail = std::function<void(const std::string&)>;

  QnBonusPoolModel() { sceneType = ExtendsSceneType::BonusPool; }

  // Raised after `success` of every successful ReqConfig, and after a cash-out of the pool.
  static platform::Action<const QnAdRebateCoinInfo&> infoSyncListener;

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  // Opens the screen on `info` without a request.
  void Show(const QnAdRebateCoinInfo& info, std::shared_ptr<SDKViewLifeListener> listener);

  // No overlay. `fail` gets the server's message ("" without one) or the transport's error text.
  static void ReqConfig(Success success, Fail fail);

  // Whether yesterday's pool may be cashed out: not taken, above 0, and its money (finite, above 0)
  // at least the minimum.
  static bool CanWithdraw(const QnAdRebateCoinInfo& info);
  // The money of `units` at the record's rate; 0 for a rate of 0 or less.
  static double MoneyOf(double units, const QnAdRebateCoinInfo& info);
  // False, with one error line behind `who`, for a rate of 0 or less.
  static bool CheckRate(const QnAdRebateCoinInfo& info, std::string_view who);

  // The record shown, when one is held.
  QnAdRebateCoinInfo* Record();
};

}  // namespace reward
