#pragma once
// The reward layer's one cash-out service: the withdraw list and the withdrawal on the main server,
// bound payee accounts and the withdrawal history on the payment server. Every request runs as a
// task on the reward layer's host object; results come through the actions, each optional.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "reward/core/qn_invitation_ad_withdraw_record.h"
#include "reward/core/qn_withdraw_type.h"

namespace reward::cashout {

class QnWithdrawUtils {
 public:
  using RecordFinish = std::function<void(const QnInvitationAdWithdrawRecord&)>;
  using RecordFail = std::function<void()>;

  static constexpr std::string_view kRecordPath = "/withdraw/records";
  // The record queries wrap the source in the envelope's data key.
  static constexpr std::string_view kDataKey = "data";
  static constexpr std::string_view kSourceKey = "source";
  static constexpr std::string_view kSourceSeparator = ",";
  static constexpr std::string_view kLogPrefix = "QnWithdrawUtils: ";

  // The value name that a type travels as.
  static std::string TypeName(QnWithdrawType type);

  // The history of one source feature, in the server's order.
  static void GetWithdrawRecord(QnWithdrawType sysCode, RecordFinish finish = {}, RecordFail fail = {});
  // The history of several: with two or more sources the lines come newest first (creation times
  // compared as texts, character by character); with one, in the server's order. The overlay is
  // shown only when asked, and hidden on every answer.
  static void GetWithdrawRecords(const std::vector<QnWithdrawType>& sysCodes, RecordFinish finish = {},
                                 RecordFail fail = {}, bool isShowLoading = true);
};

}  // namespace reward::cashout
