#pragma once
// The pop-up advertisement's model: one promoted app a day, the first in the server's `sort` order
// that is not installed and not shown yet in the current rotation, once its picture is in the
// download cache. The day's pick is kept and shown again that day while its app stays uninstalled.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/extends_view_model.h"

namespace reward {

class QnPopUpAdModel : public extends::ViewModel<QnPopUpAdModel> {
 public:
  static constexpr std::string_view kPickDayKey = "reward.popUpAd.pickDay";
  static constexpr std::string_view kCurrentPickKey = "reward.popUpAd.currentPick";
  static constexpr std::string_view kShownListKey = "reward.popUpAd.shownList";

  // Refuses while gated off or shown; otherwise picks and, on a pick, opens the screen.
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  // The daily pick: success with popUpAdConfig set, or fail.
  void ReqStar(Action success, Action fail) override;

  // Stored values: the day of the year of the last pick, its record as JSON text, and the shown
  // list's product ids as a JSON array.
  static std::int32_t PickDay();
  static std::string CurrentPick();
  static std::string ShownList();

  QnPopUpAdConfig popUpAdConfig;
  std::vector<std::string> itemShowList;

 private:
  void Pick(const std::optional<QnEnterSdkConfig>& config, std::int32_t day);
};

}  // namespace reward
