#pragma once
// The newcomer introduction pop-up: shown once, it starts the plan on the device as it is made,
// shows the starting amount, and its one button brings up the entrance and closes.
#include <string>
#include <string_view>

#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Image;
class Text;
}  // namespace platform

namespace reward {

class QnNewcomerWelfareView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnNewcomerWelfareView>& b);

  // The child raised above a native advertisement, and by how much.
  static constexpr std::string_view kLiftedChild = "Panel";
  static constexpr float kNativeLift = 350;

  platform::Ref<platform::Transform> bg;
  platform::Ref<platform::Text> moneyTxt;
  platform::Ref<platform::Transform> hand;
  platform::Ref<platform::Image> mask;
  platform::Ref<platform::Button> withDrawBtn;
  platform::Ref<platform::Button> icon;
  platform::Ref<platform::Text> _moneyTxt;
  std::string moneyStr = "{0}{1}";

  void Start() override;
  void Init();
  void OnWithDrawClick();
  void CloseView() override;
};

}  // namespace reward
