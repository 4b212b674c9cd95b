#include "reward/cashout/install.h"

#include <utility>

#include "reward/cashout/qn_withdraw_utils.h"
#include "reward/core/ports.h"

namespace reward::cashout {

void Install() {
  reward::ports::GetWithdrawRecord.Set(
      [](QnWithdrawType type, std::function<void(const QnInvitationAdWithdrawRecord&)> finish) {
        QnWithdrawUtils::GetWithdrawRecord(type, std::move(finish));
      });
}

}  // namespace reward::cashout
