#pragma once
// The claim pop-up of a player without a card: with the guide it claims the new-user envelope to
// the card; without it, its lines appear one a second and the close button a second after the
// last. Closing it stores that the guide was offered.
#include <optional>
#include <vector>

#include "platform/core/object.h"
#include "reward/core/qn_common_view.h"
#include "reward/core/qn_new_user_amount.h"

namespace platform {
template <class T>
class Binding;
class Button;
}  // namespace platform

namespace reward::cashout {

class QnCreditCardMaskView : public QnCommonView {
 public:
  static void Bind(platform::Binding<QnCreditCardMaskView>& b);

  static constexpr float kLineSeconds = 1;

  static bool _isGuide;
  static std::optional<QnNewUserAmount> _amount;

  static void Init(bool isGuide, const std::optional<QnNewUserAmount>& amount);

  platform::Ref<platform::Button> btn_close;
  platform::Ref<platform::GameObject> btn_claim;
  platform::Ref<platform::Button> btn_close_mask;
  std::vector<platform::Ref<platform::GameObject>> txts;
  float _time = 0;
  int timeIndex = 0;

  // Also stores that the guide was offered.
  void CloseView() override;
  void ClaimBtnEvent();

  void Awake() override;
  void Update() override;
};

}  // namespace reward::cashout
