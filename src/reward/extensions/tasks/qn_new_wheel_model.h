#pragma once
// The new lucky wheel's model: its switch, the pacing gate that decides whether the wheel opens now,
// today's spin count in the stored settings, the interstitial gate of its close button, and the
// configuration and result requests. The server draws every result.
//
// Unlike the reward scenes' gate, this one has no refusal below firstTimes: an opening passes once
// lockTimes openings have gone by and lockInterval seconds have passed since the last close.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/date_time.h"
#include "platform/data/json.h"
#include "platform/data/stored.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/extends_view_model.h"

namespace reward {

// One slot of the wheel.
struct QnNewWheelInfo {
  std::int32_t id = 0;
  std::string title;
  // The slot shows rate x 100.
  double rate = 0;
  // 1-based: selects the slot's icon.
  std::int32_t type = 0;
  std::int32_t weight = 0;
  BG_RECORD(QnNewWheelInfo, id, title, rate, type, weight)
};

struct QnNewWheelConfigs {
  std::vector<QnNewWheelInfo> wheelRewards;
  std::int32_t id = 0;
  BG_RECORD(QnNewWheelConfigs, wheelRewards, id)
};

// The result of one spin.
struct QnNewWheelReward {
  std::int32_t wheelId = 0;
  double addBonus = 0;
  double addCoin = 0;
  double bonus = 0;
  double coin = 0;
  double withdrawAmount = 0;
  BG_RECORD(QnNewWheelReward, wheelId, addBonus, addCoin, bonus, coin, withdrawAmount)
};

class QnNewWheelModel : public extends::ViewModel<QnNewWheelModel> {
 public:
  using ConfigSuccess = std::function<void(const QnNewWheelConfigs&)>;
  using RewardSuccess = std::function<void(const QnNewWheelReward&)>;
  using Fail = std::function<void(const std::string&)>;

  // A wheel with more slots leaves no room for the rest angle's jitter.
  static constexpr std::size_t kMaxSlots = 90;

  QnNewWheelModel();

  QnNewWheelConfigs ItemConfig;
  std::optional<QnGameSceneConfig> sceneConfig;
  int _firstOpenTimes = 0;
  int _OpenTimes = 0;
  int _firstSceneCloseTime = 0;
  int _sceneCloseTime = 0;
  // Set by the screen when it closes; never before the first close.
  std::optional<platform::DateTime> lastShowTime;
  // The next screen spins at once, without an advertisement.
  bool isPlay = false;

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  void Play(std::shared_ptr<SDKViewLifeListener> listener);

  static void ReqConfig(ConfigSuccess success, Fail fail);
  // Re-stamps the advertisement header and asks for one spin's result; a coin prize updates the
  // balance before `success`.
  static void ReqFinished(RewardSuccess success, Fail fail);

  bool IsTimeToShow();
  bool IsShowInterstitialAd();

  // Today's spins; the daily reset sets it back to 0.
  int currentLevel() const;
  void SetCurrentLevel(int value);

 private:
  platform::Stored<int> currentLevel_;
};

}  // namespace reward
