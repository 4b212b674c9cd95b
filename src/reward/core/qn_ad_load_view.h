#pragma once
// Scene view AdLoad: a waiting text with zero to three dots, one more every 0.5 s, and a countdown
// from 15 s that starts again at 15 and only informs; the advertisement layer hides the view. Each
// showing restarts the countdown and keeps the dots where they were.
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "reward/core/qn_view.h"

namespace platform {
class Text;
}  // namespace platform

namespace reward {

class QnAdLoadView : public QnView {
 public:
  static void Bind(platform::Binding<QnAdLoadView>& b);

  static constexpr std::string_view kWaitingText = "Loading";
  static constexpr std::string_view kDotText = ".";
  static constexpr float kTotalTime = 15;
  static constexpr float kMaxDots = 3;

  platform::Ref<platform::Text> text;
  float interval = 0.5f;
  float curTime = 0;
  float curCount = 0;
  float totalTime = kTotalTime;

  void OnEnable() override;
  void Update() override;

  // The waiting text, `dots` dots and the whole seconds left.
  static std::string LineText(int dots, float secondsLeft);
};

}  // namespace reward
