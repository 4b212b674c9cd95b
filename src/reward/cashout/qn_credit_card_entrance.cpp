#include "reward/cashout/qn_credit_card_entrance.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/data/template.h"
#include "platform/text/ascii.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/credit_card_mask_listener.h"
#include "reward/cashout/qn_credit_card_mask_view.h"
#include "reward/cashout/qn_credit_card_view.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/sdk_ui_manager.h"

namespace reward::cashout {

namespace {
bool IsCardCurrency() {
  return FrameConst::loginInfo &&
         platform::text::ToUpperAscii(FrameConst::loginInfo->accountDto.currency) == QnSDK::kCardCurrencyCode;
}
}  // namespace

void QnCreditCardEntrance::Bind(platform::Binding<QnCreditCardEntrance>& b) {
  b.Method("FlushUI", &QnCreditCardEntrance::FlushUI)
      .Method("OpenCreditCardGift", &QnCreditCardEntrance::OpenCreditCardGift)
      .Method("OpenCreditCardMask", &QnCreditCardEntrance::OpenCreditCardMask);
}
BG_REGISTER_COMPONENT(QnCreditCardEntrance);

bool QnCreditCardEntrance::IsShown() {
  return IsCardCurrency() && FrameConst::loginInfo->configDto.gameScenesMap.Balance == 1;
}

void QnCreditCardEntrance::Awake() {
  platform::Ref<QnCreditCardEntrance> self(this);
  if (auto* button = gameObject().GetComponent<platform::Button>()) {
    button->onClick.AddListener([self] {
      if (QnCreditCardEntrance* entrance = self.Get()) entrance->OpenCreditCardGift();
    });
  }
  FlushUI();
}

void QnCreditCardEntrance::FlushUI() {
  gameObject().SetActive(IsShown());
}

void QnCreditCardEntrance::OpenCreditCardGift() {
  if (FrameConst::loginInfo && !FrameConst::loginInfo->accountDto.email.empty()) {
    QnCreditCardView::ShowView();
    return;
  }
  SDKUIManager::Instance().ShowView(SceneCommonType::CreditCardGiftView,
                                    std::make_shared<CreditCardMaskListener>(true), -1);
}

void QnCreditCardEntrance::OpenCreditCardMask() {
  if (!IsCardCurrency()) return;
  QnCreditCardView::ShowView([](bool isGuide, const std::optional<QnNewUserAmount>& amount) {
    QnCreditCardMaskView::Init(isGuide, amount);
    SDKUIManager::Instance().ShowView(SceneCommonType::CreditCardMask,
                                      std::make_shared<CreditCardMaskListener>(isGuide), -1);
  });
}

}  // namespace reward::cashout
