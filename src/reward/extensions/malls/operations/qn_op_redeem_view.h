#pragma once
// The operations centre's redeem tab: the player types a code, the server checks it and credits
// coins and bonus, which go into the cached balance and the reward view.
#include <string>
#include <string_view>

#include "platform/core/scene.h"

namespace platform {
template <class T>
class Binding;
class Button;
class InputField;
}  // namespace platform

namespace reward {

struct QnOPRedeemModel;

class QnOPRedeemView : public platform::Component {
 public:
  static void Bind(platform::Binding<QnOPRedeemView>& b);

  static constexpr std::string_view kEmptyCodeToast = "Please enter a redeem code";
  static constexpr std::string_view kSuccessKey = "op_redeem_success";
  static constexpr std::string_view kRefusedKey = "op_redeem_refused";
  static constexpr float kToastSeconds = 2;

  platform::Ref<platform::InputField> codeInput;
  platform::Ref<platform::Button> btn;

  void Awake() override;
  void OnRedeemClick();

  // The request body for `code`: the frame around the code's fields object.
  static std::string Body(const std::string& code);

 private:
  void OnReply(const QnOPRedeemModel& reply);
  // A refusal with a server's message, or no usable reply at all.
  static void OnFailure(bool refused);
};

}  // namespace reward
