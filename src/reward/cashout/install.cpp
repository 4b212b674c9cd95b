#include "reward/cashout/install.h"

#include <memory>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/template.h"
#include "reward/cashout/bubble_model.h"
#include "reward/cashout/float_model.h"
#include "reward/cashout/offline_box_model.h"
#include "reward/cashout/popup_box_model.h"
#include "reward/cashout/qn_creadit_card_entrance_modle.h"
#include "reward/cashout/qn_credit_card_entrance.h"
#include "reward/cashout/qn_withdraw_utils.h"
#include "reward/cashout/scratch_card_model.h"
#include "reward/cashout/settlement_model.h"
#include "reward/cashout/sign_in_model.h"
#include "reward/cashout/slot_model.h"
#include "reward/cashout/turntable_model.h"
#include "reward/cashout/withdraw_model.h"
#include "reward/core/ports.h"

// The cash-out's screens register themselves in their own sources; this runs them all.
BG_REGISTRARS(reward_cashout);

namespace reward::cashout {

namespace {
QnCreditCardEntrance* EntranceOn(platform::GameObject& entrance) {
  auto* component = entrance.GetComponent<QnCreditCardEntrance>();
  if (!component) platform::Log::Warning("cash-out: " + entrance.name() + " has no card entrance");
  return component;
}
}  // namespace

void Install() {
  bg_registrars_reward_cashout();
  OfflineBoxModel::Install();
  PopupBoxModel::Install();
  BubbleModel::Install();
  FloatModel::Install();
  ScratchCardModel::Install();
  SlotModel::Install();
  TurntableModel::Install();
  SignInModel::Install();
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
  reward::ports::CreditCardEntranceFlushUI.Set([](platform::GameObject& entrance) {
    if (QnCreditCardEntrance* e = EntranceOn(entrance)) e->FlushUI();
  });
  reward::ports::CreditCardEntranceOpenGift.Set([](platform::GameObject& entrance) {
    if (QnCreditCardEntrance* e = EntranceOn(entrance)) e->OpenCreditCardGift();
  });
  reward::ports::CreditCardEntranceGuideAdd.Set([](std::function<void()> guide) {
    QnCreaditCardEntranceModle::Instance().QnCreaditCardEntranceGuide.Add(std::move(guide));
  });
}

}  // namespace reward::cashout
