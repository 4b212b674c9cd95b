#pragma once
// The win screen: remaining gems, end bonus and the rolled reward; next starts the next level.
#include <cstdint>
#include <string_view>

#include "frame/singleton.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class Text;
template <class T>
class Binding;
}  // namespace platform

namespace game {

class UIWin : public frame::Singleton<UIWin> {
 public:
  static constexpr std::string_view kClassName = "UIWin";
  // The reward group shown at every win and the text in it that rolls the reward.
  static constexpr std::string_view kRewardGroupName = "Reward";
  static constexpr std::string_view kRewardTextName = "Reward/Money";
  static constexpr std::string_view kRollFormat = "c";
  static constexpr float kNextDelay = 0.3f;
  static void Bind(platform::Binding<UIWin>& b);

  platform::Ref<platform::Text> remainingGems;
  platform::Ref<platform::Text> rewardScore;
  platform::Ref<platform::Button> nextBtn;

  void OnEnable() override;
  void Start() override;
  void OnNext();

  // The reward paid at the last showing.
  std::int32_t LastReward() const { return lastReward_; }

 private:
  std::int32_t lastReward_ = 0;
};

}  // namespace game
