#pragma once
// The revival offer: a countdown that a rewarded ad can beat; on skip, the restart pop-up.
#include <string>
#include <string_view>

#include "frame/singleton.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class Image;
class Text;
template <class T>
class Binding;
}  // namespace platform

namespace game {

class UIRevival : public frame::Singleton<UIRevival> {
 public:
  static constexpr std::string_view kClassName = "UIRevival";
  static constexpr float kSeconds = 5.0f;
  static constexpr std::string_view kAdPlacement = "revival";
  static constexpr int kRewardedAd = 0;
  static void Bind(platform::Binding<UIRevival>& b);

  platform::Ref<platform::Image> image;
  platform::Ref<platform::Text> text;
  platform::Ref<platform::Button> btnContinue;
  platform::Ref<platform::Button> btnSkip;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnContinue();
  void OnSkip();

  float Remaining() const { return remaining_; }
  // An ad was asked for and has not answered yet; the countdown holds meanwhile.
  bool AdPending() const { return adPending_; }
  // Whole seconds left, rounded up, as the countdown shows them.
  static std::string CountdownText(float remaining);

 private:
  float remaining_ = kSeconds;
  bool adPending_ = false;
};

}  // namespace game
