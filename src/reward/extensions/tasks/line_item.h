#pragma once
// One marker of the daily-task bar: the step's money, the cash-out button while the step is
// withdrawable (else the lock icon), and the connector to the next marker.
#include <functional>

#include "platform/core/scene.h"
#include "reward/cashout/qn_account_info.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Image;
class Text;
}  // namespace platform

namespace reward {

class LineItem : public platform::Component {
 public:
  using Action = std::function<void(const cashout::WithdrawAmount&)>;
  static void Bind(platform::Binding<LineItem>& b);

  platform::Ref<platform::Image> Line;
  platform::Ref<platform::Text> moneyText;
  platform::Ref<platform::Button> btn;
  platform::Ref<platform::GameObject> icon;
  Action _action;
  cashout::WithdrawAmount _withdrawAmount;

  void Start() override;
  void ShowContent(const cashout::WithdrawAmount& withdrawAmount, bool showLine, Action action);
};

}  // namespace reward
