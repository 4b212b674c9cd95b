#include "reward/cashout/qn_account_info.h"

namespace reward::cashout {

const std::string& QnAccountInfo::AccountText() const {
  static const std::string kNone;
  return exts ? exts->payeeAccount : kNone;
}

}  // namespace reward::cashout
