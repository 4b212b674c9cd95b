#pragma once
// The slot machine's screen: a play button that unlocks one spin by a rewarded advertisement,
// three reels that roll and stop one after the other on the same symbol, the spin counter, and a
// hidden eight-tap gesture that opens the log panel.
#include <string_view>

#include "platform/core/task.h"
#include "platform/data/date_time.h"
#include "reward/core/qn_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Text;
}  // namespace platform

namespace frame {
class ButtonCustom;
}  // namespace frame

namespace reward::cashout {

class ScrollMachine;

class QnSlotView : public QnView {
 public:
  static void Bind(platform::Binding<QnSlotView>& b);

  // The counter: the language key of its format ({0} spins of {1}), the suffix after it, and the
  // text of an opening with a single spin.
  static constexpr std::string_view kCounterKey = "slot_counter";
  static constexpr std::string_view kCounterSuffix = "";
  static constexpr std::string_view kSingleSpinText = "SPIN";
  static constexpr double kDebugTapMilliseconds = 250.0;
  static constexpr int kDebugTaps = 8;
  static constexpr float kRewardDelay = 1;
  static constexpr int kUnlimitedSpins = 999;

  platform::Ref<platform::Button> backBtn;
  platform::Ref<platform::Text> currentText;
  platform::Ref<frame::ButtonCustom> playBtn;
  platform::Ref<platform::GameObject> videoObj;
  platform::Ref<ScrollMachine> match1;
  platform::Ref<ScrollMachine> match2;
  platform::Ref<ScrollMachine> match3;
  int playTimes = 0;
  int levelMaxPerRound = -1;
  int click = 0;
  platform::DateTime lastClickTime = platform::DateTime::MinValue();

  void Start() override;

  void Layout();
  void UpdateBtn();
  void Play();
  void StartScroll();
  platform::Task PlayEnd();
  void Close(bool isClick);
  void CloseView() override;
  void OpenDebug();
};

}  // namespace reward::cashout
