#pragma once
// Guess-the-colour's model: the player's free and played counts and earlier draws, and one play's
// prize. A coin prize updates the reward balance and a custom-coin prize the currency mall's store
// before the screen hears of it; a cash prize changes nothing here.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/json.h"
#include "reward/core/extends_view_model.h"

namespace reward {

struct QnGuessColorConfigs {
  std::int32_t freeTimes = 0;
  std::int32_t playTimes = 0;
  // 1-based card numbers; the last is the latest.
  std::optional<std::vector<std::int32_t>> rewardHistory;
  BG_RECORD(QnGuessColorConfigs, freeTimes, playTimes, rewardHistory)
};

struct QnGuessColorReward {
  double addBonus = 0;
  double addCoin = 0;
  double bonus = 0;
  double coin = 0;
  double rate = 0;
  // The drawn card, 1-based.
  std::int32_t result = 0;
  // 0 nothing, 1 coins, 2 cash, 3 custom coins.
  std::int32_t rewardType = 0;
  std::int32_t wheelId = 0;
  double withdrawAmount = 0;
  BG_RECORD(QnGuessColorReward, addBonus, addCoin, bonus, coin, rate, result, rewardType, wheelId,
            withdrawAmount)
};

class QnGuessColorModel : public extends::ViewModel<QnGuessColorModel> {
 public:
  using ConfigSuccess = std::function<void(const QnGuessColorConfigs&)>;
  using RewardSuccess = std::function<void(const QnGuessColorReward&)>;
  using Fail = std::function<void(const std::string&)>;

  QnGuessColorModel() { sceneType = ExtendsSceneType::GuessColor; }

  // Left for the host application: when set, a custom-coin prize goes to it instead of the reward
  // view.
  static std::function<void(double)> customRewardListener;

  QnGuessColorConfigs ItemConfig;

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;

  static void ReqConfig(ConfigSuccess success, Fail fail);
  // `index` is the picked choice, 1 to 4. No overlay.
  static void ReqReward(int index, RewardSuccess success, Fail fail);
};

}  // namespace reward
