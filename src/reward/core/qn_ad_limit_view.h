#pragma once
// Scene view AdLimit: shown when the player has reached the day's advertisement limit. It counts
// down to midnight of the synchronised clock's UTC date in steps of 0.8 s, one step each time 0.8 s
// of frames have gone by, and closes itself at the end; it carries a native advertisement under its
// own name while it is open.
#include <string_view>

#include "platform/core/object.h"
#include "reward/core/qn_view.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace reward {

class QnAdLimitView : public QnView {
 public:
  static void Bind(platform::Binding<QnAdLimitView>& b);

  static constexpr std::string_view kShowEvent = "ad_limit_show";
  static constexpr std::string_view kLimitKey = "daily_ad_limit";
  static constexpr double kDaySeconds = 86400;

  // Remaining seconds as HH:MM:SS, truncated; 0 below 0.
  static std::string TimeText(double seconds);

  platform::Ref<platform::Button> close;
  platform::Ref<platform::Text> timeTex;
  float _time = 0;
  float targetTime = 0.8f;
  double _updateTime = 0;

  void Start() override;
  void Update() override;
  void OnClose();
};

}  // namespace reward
