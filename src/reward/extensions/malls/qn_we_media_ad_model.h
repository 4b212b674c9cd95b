#pragma once
// The we-media pop-up's model: a picture with a link from the remote client configuration, shown
// at most once a local day. It opens behind the operations centre's switch.
#include <cstdint>
#include <memory>
#include <string_view>

#include "frame/net/config_model.h"
#include "reward/core/extends_view_model.h"

namespace reward {

class QnWeMediaAdModel : public extends::ViewModel<QnWeMediaAdModel> {
 public:
  static constexpr std::string_view kShownDayKey = "reward.weMedia.shownDay";

  // Refuses while gated off, shown or already shown today; otherwise fetches and opens.
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  // Asks for the client configuration: success once it has a we-media record.
  void ReqStar(Action success, Action fail) override;

  // The day of the year the pop-up was last created on; 0 before.
  static std::int32_t ShownDay();
  static void SetShownDay(std::int32_t day);

  frame::WeMedia weMedia;
};

}  // namespace reward
