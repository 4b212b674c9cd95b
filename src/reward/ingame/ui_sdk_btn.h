#pragma once
// The reward entrance bar over the game screen: a screen singleton made from screens/UISDKBtn,
// shown when a level starts and hidden with the game screen. When made it hands its root to the
// game's reward manager, which finds the entrances under it by name.
#include <string_view>

#include "frame/singleton.h"

namespace platform {
template <class T>
class Binding;
}  // namespace platform

namespace reward {

class UISDKBtn : public frame::Singleton<UISDKBtn> {
 public:
  static constexpr std::string_view kClassName = "UISDKBtn";
  static void Bind(platform::Binding<UISDKBtn>& b);

  void Awake() override;
};

}  // namespace reward
