#pragma once
// The pop-up after the new-user envelope box: the envelope's amount, leading to the first cash-out
// for a cash envelope or to the points mall for a coin envelope.
#include <optional>
#include <string_view>

#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"
#include "reward/core/qn_new_user_amount.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Text;
class Transform;
}  // namespace platform

namespace reward::cashout {

class QnNoviceTaskRewardView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnNoviceTaskRewardView>& b);

  static constexpr std::string_view kLiftedChild = "Panel";
  static constexpr float kNativeLift = 350.0f;
  static constexpr float kLightSeconds = 2.0f;
  // The payout method and icon text of the envelope's cash-out.
  static constexpr std::string_view kDefaultWithdrawType = "";

  // The envelope last shown; none before the first Show.
  static std::optional<QnNewUserAmount> withdrawAmount;

  platform::Ref<platform::Text> amountText;
  platform::Ref<platform::Transform> light;
  platform::Ref<platform::Button> noThanksBtn;

  static void Show(const QnNewUserAmount& amount);
  // The shown amount: cash per the cached balance record's rate for a cash envelope, when that
  // rate is known (above 0); else the cash itself.
  static double ShownAmount(const QnNewUserAmount& amount);

  void OnWithdrawClick();
  void OnNoThanksBtnClick();
  void Withdraw();
  void CloseView() override;

  void Start() override;
};

}  // namespace reward::cashout
