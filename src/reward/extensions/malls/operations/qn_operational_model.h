#pragma once
// The operations centre's model: gathers the activity banner (the client configuration's we-media
// record) and the pop-up announcement (the entry configuration's) before the screen opens, and
// remembers the tab it opens on. Both fetches may fail; the screen opens all the same, with only
// the tabs that have their configuration.
#include <cstdint>
#include <memory>
#include <optional>

#include "frame/net/config_model.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/extends_view_model.h"

namespace reward {

class QnOperationalModel : public extends::ViewModel<QnOperationalModel> {
 public:
  enum class OPType : std::int32_t { Activity = 0, Announce = 1, QA = 2, Redeem = 3 };

  // Refuses while the centre is gated off or open; otherwise fetches and opens.
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  // Opens on `type` now and on later openings that name no tab.
  void Show(OPType type, std::shared_ptr<SDKViewLifeListener> listener);
  // Both configurations in turn; `success` runs whatever they gave, `fail` never.
  void ReqStar(Action success, Action fail) override;

  // Kept once a client configuration carried one; a later one without it keeps this.
  std::optional<frame::WeMedia> activityConfig;
  OPType showType = OPType::Activity;
  // None when the entry configuration has no announcement or an empty one.
  std::optional<QnPopUpAnnounceConfig> announceConfig;

 private:
  void FetchEntryConfig();
};

}  // namespace reward
