#pragma once
// One cash-out as the caller builds it and the withdrawal screens complete it. It travels shared:
// the withdrawal reads it after its wait, so a change the caller makes meanwhile is sent.
#include <cstdint>
#include <optional>
#include <string>

#include "reward/core/qn_withdraw_type.h"

namespace reward::cashout {

struct QnWithdrawInfo {
  double amount = 0;
  QnWithdrawType type = QnWithdrawType::invitation;
  // The server's id of the amount; 1 when the caller has none.
  std::int32_t id = 1;
  // The payout method: the kind of payee account.
  std::string withdrawType;
  // Picture of the method: a web address or a resource name.
  std::optional<std::string> payIcon;
};

}  // namespace reward::cashout
