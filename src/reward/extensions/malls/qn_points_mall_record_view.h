#pragma once
// The points mall's record page: one row per withdrawal with its time, amount, kind and a status
// in its colour. The rows' container keeps its first child (the header); everything after it is
// rows.
#include <array>
#include <string>
#include <string_view>

#include "platform/core/color.h"
#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"
#include "reward/core/qn_invitation_ad_withdraw_record.h"

namespace platform {
template <class T>
class Binding;
class Button;
}  // namespace platform

namespace reward {

class QnPointsMallRecordView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnPointsMallRecordView>& b);

  struct RowLook;
  // What sets the two record pages apart: the page's own show report, the record and the look.
  struct Variant {
    bool ownPageReport = true;
    const QnInvitationAdWithdrawRecord* (*record)() = nullptr;
    RowLook (*look)(const QnInvitationAdWithdrawRecord_beanList& entry) = nullptr;
  };

  // The row template's children.
  static constexpr std::string_view kTimeChild = "time";
  static constexpr std::string_view kAmountChild = "amount";
  static constexpr std::string_view kKindChild = "kind";
  static constexpr std::string_view kStatusChild = "status";
  static constexpr std::string_view kAmountPrefix = "-";
  // Pending, paid and refused.
  static constexpr std::string_view kColorP = "#F39C12";
  static constexpr std::string_view kColorQ = "#27AE60";
  static constexpr std::string_view kColorR = "#E74C3C";
  static constexpr std::string_view kWhite = "#FFFFFF";

  // Language keys of the kind labels and the status texts.
  static constexpr std::string_view kMoneyLabelKey = "mall_record_kind_money";
  static constexpr std::string_view kGiftCardLabelKey = "mall_record_kind_giftcard";
  static constexpr std::string_view kGoodsLabelKey = "mall_record_kind_goods";
  static constexpr std::string_view kStatus0Key = "mall_record_status_0";
  static constexpr std::string_view kGiftCardStatus15Key = "mall_record_giftcard_status_1_5";
  static constexpr std::string_view kGoodsStatus15Key = "mall_record_goods_status_1_5";
  static constexpr std::string_view kGiftCardStatus2Key = "mall_record_giftcard_status_2";
  static constexpr std::string_view kGoodsStatus2Key = "mall_record_goods_status_2";
  static constexpr std::string_view kMoneyStatus2Key = "mall_record_money_status_2";
  static constexpr std::string_view kStatus34Key = "mall_record_status_3_4";

  // What one line shows besides its time and amount.
  struct RowLook {
    std::string kind;
    std::string status;
    std::string color;  // an HTML colour text
  };
  static RowLook LookOf(const QnInvitationAdWithdrawRecord_beanList& entry);
  static Variant PointsVariant();

  QnPointsMallRecordView() : variant_(PointsVariant()) {}
  explicit QnPointsMallRecordView(Variant variant) : variant_(variant) {}
  // An unparsable text is logged; the colour is what the parse gave.
  static platform::Color String2Color(std::string_view colorStr);

  platform::Ref<platform::Button> close;
  platform::Ref<platform::GameObject> RecordItem;
  platform::Ref<platform::Transform> RecordItemContent;
  QnInvitationAdWithdrawRecord _withdrawRecord;

  void Start() override;
  void RefreshView();

 private:
  Variant variant_;
};

}  // namespace reward
