#pragma once
// The withdrawal record page: one row per cash-out with its time, amount and transfer status in
// the status's colour. The rows' container keeps its first child (the template row).
#include <string>
#include <string_view>

#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"
#include "reward/core/qn_invitation_ad_withdraw_record.h"

namespace platform {
template <class T>
class Binding;
class Button;
}  // namespace platform

namespace reward {

class QnBonusPoolRecordView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnBonusPoolRecordView>& b);

  // The row template's children.
  static constexpr std::string_view kTimeChild = "time";
  static constexpr std::string_view kAmountChild = "amount";
  static constexpr std::string_view kStatusChild = "status";
  static constexpr std::string_view kAmountPrefix = "+";
  // Under review, paid, refused.
  static constexpr std::string_view kStatusAKey = "bonus_record_status_review";
  static constexpr std::string_view kStatusBKey = "bonus_record_status_paid";
  static constexpr std::string_view kStatusCKey = "bonus_record_status_refused";
  static constexpr std::string_view kColorA = "#F39C12";
  static constexpr std::string_view kColorB = "#27AE60";
  static constexpr std::string_view kColorC = "#E74C3C";
  static constexpr std::string_view kWhite = "#FFFFFF";

  struct StatusLook {
    std::string text;
    std::string color;  // an HTML colour text
  };
  static StatusLook LookOf(std::int32_t transferStatus);

  QnInvitationAdWithdrawRecord _withdrawRecord;
  platform::Ref<platform::Button> close;
  platform::Ref<platform::GameObject> RecordItem;
  platform::Ref<platform::Transform> RecordItemContent;

  void Start() override;
  void RefreshView();
};

}  // namespace reward
