#pragma once
// The delivery form: the e-mail that a gift card or goods item is sent to. It binds the address
// under the item's method, keeps it to fill the next form, and places the withdrawal; the mall
// books the exchange only when that succeeds.
#include <functional>
#include <memory>
#include <string_view>

#include "reward/cashout/qn_withdraw_info.h"
#include "reward/core/qn_extends_view.h"
#include "reward/extensions/malls/qn_withdraw_page.h"

namespace platform {
template <class T>
class Binding;
class Button;
class InputField;
class Transform;
}  // namespace platform

namespace reward {

class QnConfirmInformationView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnConfirmInformationView>& b);

  static constexpr std::string_view kEmailKey = "reward.confirmInformation.email";

  platform::Ref<platform::InputField> name, phone, address, code, mail;
  platform::Ref<platform::Button> ok, close;
  platform::Ref<platform::Transform> bg;

  PointsMallEnum pointsMallEnum = PointsMallEnum::None;
  std::shared_ptr<cashout::QnWithdrawInfo> _withdrawInfo;
  std::function<void()> _withdrawSuccess;

  void Start() override;
  void Init();
  void OKClick();
  // Also sends the page-quit report and hides the screen's native advertisement.
  void CloseView() override;
};

}  // namespace reward
