#pragma once
// The currency mall's model and the store of the custom coins: the balance and its two rates are
// kept as invariant number texts, so that every culture reads back what was written. The page is
// asked for with the balance valued in the server's units, and its money amount is the client's
// own valuation.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/action.h"
#include "reward/core/extends_view_model.h"
#include "reward/core/withdraw_items.h"
#include "reward/extensions/malls/qn_withdraw_page.h"

namespace reward {

class QnCurrencyMallModel : public extends::ViewModel<QnCurrencyMallModel> {
 public:
  using PageFinish = std::function<void(const std::optional<QnWithdrawPage>& page)>;
  using SignSuccess = std::function<void(std::int32_t day, bool signResult)>;

  static constexpr std::string_view kGameCoinKey = "reward.currencyMall.GameCoin";
  static constexpr std::string_view kGameCoinRateKey = "reward.currencyMall.GameCoinRate";
  static constexpr std::string_view kGameCoinShowRateKey = "reward.currencyMall.GameCoinShowRate";
  static constexpr std::string_view kCoinDefault = "0";
  static constexpr std::string_view kRateDefault = "1";

  // Filled by the screen like the points mall's.
  std::vector<WithdrawItems> newUserWithdrawItems;
  // Told the balance as the player sees it (GameCoin x GameCoinShowRate) whenever GameCoin is set.
  static platform::Action<double> scoreSyncListener;

  QnCurrencyMallModel() { sceneType = ExtendsSceneType::CurrencyMall; }

  // A stored text that is not a number reads as the default, with a warning.
  static double GameCoin();
  static void SetGameCoin(double value);
  static double GameCoinRate();
  static void SetGameCoinRate(double value);
  static double GameCoinShowRate();
  static void SetGameCoinShowRate(double value);
  static std::int32_t GameLevel();
  static void SetGameLevel(std::int32_t level);

  // The balance in the server's units; a rate that cannot divide counts as 1, with a warning.
  static double ValuedGameCoin();
  // The page request's flat body.
  static std::string RequestBody(double gameCoin, std::int32_t gameLevel);

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  void Show(std::int32_t level);
  static void SetGameInfo(std::int32_t level);

  static void ReqCustomWithdrawInfo(double gameCoin, std::int32_t gameLevel, PageFinish finish);
  static void Sign(SignSuccess success);

  const QnWithdrawPage* Page() const;
};

}  // namespace reward
