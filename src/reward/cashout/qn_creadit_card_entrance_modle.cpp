#include "reward/cashout/qn_creadit_card_entrance_modle.h"

#include "platform/core/process_state.h"

namespace reward::cashout {

QnCreaditCardEntranceModle& QnCreaditCardEntranceModle::Instance() {
  static QnCreaditCardEntranceModle instance;
  platform::ProcessState::OnReset(&instance, [] { instance.QnCreaditCardEntranceGuide.Clear(); });
  return instance;
}

}  // namespace reward::cashout
