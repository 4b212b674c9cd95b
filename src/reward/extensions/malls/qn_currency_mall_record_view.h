#pragma once
// The currency mall's record page: the points mall's page without the kind label and its own
// report, every entry's status told by its transfer state alone.
#include <string_view>

#include "reward/extensions/malls/qn_points_mall_record_view.h"

namespace reward {

class QnCurrencyMallRecordView : public QnPointsMallRecordView {
 public:
  // Pending, paid and refused.
  static constexpr std::string_view kColorP2 = "#FFB300";
  static constexpr std::string_view kColorQ2 = "#43A047";
  static constexpr std::string_view kColorR2 = "#E53935";

  static RowLook CurrencyLookOf(const QnInvitationAdWithdrawRecord_beanList& entry);
  static Variant CurrencyVariant();

  QnCurrencyMallRecordView() : QnPointsMallRecordView(CurrencyVariant()) {}
};

}  // namespace reward
