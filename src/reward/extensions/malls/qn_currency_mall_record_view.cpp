/*
 * Fits the inherited record page to the currency mall by handing its constructor a variant: the
 * record comes from the currency model, and the look of a row from the entry's transfer status.
 */
#include "reward/extensions/malls/qn_currency_mall_record_view.h"

#include <string>

#include "frame/locale/language_manager.h"
#include "platform/data/template.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/malls/qn_currency_mall_record_model.h"

namespace reward {

BG_REGISTER_COMPONENT(QnCurrencyMallRecordView);

QnPointsMallRecordView::RowLook QnCurrencyMallRecordView::CurrencyLookOf(
    const QnInvitationAdWithdrawRecord_beanList& entry) {
  auto look = [](std::string_view key, std::string_view color) {
    return RowLook{"", frame::LanguageManager::Ins().GetTextByKey(key), std::string(color)};
  };
  // States 0, 1 and 5 share the pending look, 2 is paid, 3 and 4 are refused. A state outside
  // these still gets a row, with the common default text in white.
  switch (entry.transferStatus) {
    case 0:
    case 1:
    case 5:
      return look(kStatus0Key, kColorP2);
    case 2:
      return look(kMoneyStatus2Key, kColorQ2);
    case 3:
    case 4:
      return look(kStatus34Key, kColorR2);
    default:
      return RowLook{"", std::string(LoginConfig::kCommonDefault), std::string(kWhite)};
  }
}

QnPointsMallRecordView::Variant QnCurrencyMallRecordView::CurrencyVariant() {
  Variant v;
  v.ownPageReport = false;
  // Asks the model at each call instead of keeping the pointer, which a newly fetched record would
  // leave stale.
  v.record = [] { return QnCurrencyMallRecordModel::Instance().Record(); };
  v.look = &CurrencyLookOf;
  return v;
}

}  // namespace reward
