#include "reward/cashout/install.h"

#include <memory>
#include <utility>

#include "platform/data/template.h"
#include "reward/cashout/bubble_model.h"
#include "reward/cashout/float_model.h"
#include "reward/cashout/offline_box_model.h"
#include "reward/cashout/popup_box_model.h"
#include "reward/cashout/qn_withdraw_utils.h"
#include "reward/cashout/settlement_model.h"
#include "reward/cashout/withdraw_model.h"
#include "reward/core/ports.h"

// The cash-out's screens register themselves in their own sources; this runs them all.
BG_REGISTRARS(reward_cashout);

namespace reward::cashout {

void Install() {
  bg_registrars_reward_cashout();
  OfflineBoxModel::Install();
  PopupBoxModel::Install();
  BubbleModel::Install();
  FloatModel::Install();
  reward::ports::GetWithdrawRecord.Set(
      [](QnWithdrawType type, std::function<void(const QnInvitationAdWithdrawRecord&)> finish) {
        QnWithdrawUtils::GetWithdrawRecord(type, std::move(finish));
      });
  reward::ports::WithdrawModelOpenWithdraw.Set(
      [](const std::string& sysCode, std::function<void(const std::string&)> done) {
        WithdrawModel::OpenWithdraw(sysCode, std::move(done));
      });
  reward::ports::SettlementModelShow.Set(
      [](std::shared_ptr<OvData_Achievement> data, SceneType scene, reward::ports::ViewListener listener) {
        SettlementModel::Show(std::move(data), scene, std::move(listener));
      });
}

}  // namespace reward::cashout
