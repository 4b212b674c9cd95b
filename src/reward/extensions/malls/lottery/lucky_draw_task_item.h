#pragma once
// One task row of the phone lottery: its text, the count reached out of the target, the keys it
// gives and the claim button, shown while the task is not done.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/scene.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Text;
}  // namespace platform

namespace reward {

// One task row's data, in memory only.
struct LuckyDrawTask {
  // 0 a visit to the coupon shop, 1 the daily sign-in.
  static constexpr std::int32_t kCouponVisit = 0;
  static constexpr std::int32_t kSignIn = 1;

  std::string name;
  std::int32_t taskType = kSignIn;
  std::int32_t target = 1;
  std::int32_t done = 0;
  std::int32_t reward = 1;
};

class LuckyDrawTaskItem : public platform::Component {
 public:
  static constexpr std::string_view kCountSeparator = "/";
  static constexpr std::string_view kOpenColour = "#FF5A36";
  static constexpr std::string_view kDoneColour = "#2EAD4B";
  static constexpr std::string_view kRewardPrefix = "+";

  static void Bind(platform::Binding<LuckyDrawTaskItem>& b);

  platform::Ref<platform::Text> nameTxt;
  platform::Ref<platform::Text> taskCountTxt;
  platform::Ref<platform::Text> rewardCountTxt;
  platform::Ref<platform::Button> redeemButton;
  // For the editor's use.
  platform::Ref<platform::Transform> redeemButton_NoClick;

  // Fills the row and makes the button run `action`, dropping its earlier listeners.
  void Init(const LuckyDrawTask& task, std::function<void()> action);
  // Fills the row again; the button keeps its listener.
  void Refresh(const LuckyDrawTask& task);

  // "<color=..>done/target</color>", done capped at the target.
  static std::string CountText(const LuckyDrawTask& task);
};

}  // namespace reward
