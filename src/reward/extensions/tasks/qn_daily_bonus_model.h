#pragma once
// The daily bonus's model: fetches the day's record, withdraws the envelope offer from players
// whose first advertisement's eCPM lies in a refusing band, and opens the daily-bonus screen on it.
// Every successful fetch, and the screen's record after each claim, is raised on infoSyncListener.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/action.h"
#include "reward/core/extends_view_model.h"
#include "reward/extensions/tasks/qn_daily_bonus_config_model.h"

namespace reward {

class QnDailyBonusModel : public extends::ViewModel<QnDailyBonusModel> {
 public:
  using Success = std::function<void(const QnDailyBonusConfigModel&)>;
  using Fail = std::function<void(const std::string&)>;

  QnDailyBonusModel() { sceneType = ExtendsSceneType::DailyBonus; }

  static platform::Action<const QnDailyBonusConfigModel&> infoSyncListener;

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  // Opens the screen on `info` without a request.
  void Show(const QnDailyBonusConfigModel& info, std::shared_ptr<SDKViewLifeListener> listener);

  // No overlay. `fail` gets the server's message ("" without one) or the transport's error text.
  static void ReqConfig(Success success, Fail fail);

  // Every band holding e with canTake 0 marks the envelope taken and sends one report; unlike the
  // envelope model's rule, the search goes on after a match.
  static void ApplyEcpm(QnDailyBonusConfigModel& info, float e);

  // The record shown, when one is held.
  QnDailyBonusConfigModel* Record();
};

}  // namespace reward
