/*
 * Runs the entrance model's guide action when a guide-marked view is destroyed, unless that action
 * is empty.
 */
#include "reward/cashout/credit_card_mask_listener.h"

#include "reward/cashout/qn_creadit_card_entrance_modle.h"

namespace reward::cashout {

void CreditCardMaskListener::OnDestroy() {
  if (!_isGuide) return;
  platform::Action<>& guide = QnCreaditCardEntranceModle::Instance().QnCreaditCardEntranceGuide;
  if (!guide.Empty()) guide.Invoke();
}

}  // namespace reward::cashout
