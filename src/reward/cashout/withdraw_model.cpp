#include "reward/cashout/withdraw_model.h"

#include <utility>

#include "bridge/platform_util.h"
#include "reward/core/score_info_sys.h"

namespace reward::cashout {

void WithdrawModel::OpenWithdraw(const std::string& sysCode,
                                 std::function<void(const std::string&)> callback) {
  bridge::PlatformUtil::GetInstance().OpenWithdraw(
      sysCode, [callback = std::move(callback)](const std::string& answer) {
        ScoreInfoSys::UpdateUserAllScoreInfo();
        if (callback) callback(answer);
      });
}

}  // namespace reward::cashout
