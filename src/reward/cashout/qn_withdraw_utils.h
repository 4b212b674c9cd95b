#pragma once
// The reward layer's one cash-out service: the withdraw list and the withdrawal on the main server,
// bound payee accounts and the withdrawal history on the payment server. Every request runs as a
// task on the reward layer's host object; results come through the actions, each optional.
//
// The account requests (bound accounts, binding) carry payee names and accounts, so they are sent
// sensitive: their log lines never hold bodies or replies. A withdrawal request that is waiting or
// in flight is not sent again.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bridge/platform_util.h"
#include "reward/cashout/qn_account_info.h"
#include "reward/cashout/qn_withdraw_info.h"
#include "reward/core/qn_invitation_ad_withdraw_record.h"
#include "reward/core/qn_withdraw_type.h"

namespace reward::cashout {

class QnWithdrawUtils {
 public:
  using RecordFinish = std::function<void(const QnInvitationAdWithdrawRecord&)>;
  using RecordFail = std::function<void()>;
  using ListSuccess = std::function<void(const std::vector<OvData_WithdrawInfo>&)>;
  using TextAction = std::function<void(const std::string&)>;
  using AccountsSuccess = std::function<void(const std::vector<QnAccountInfo>&)>;
  using Finish = std::function<void(bool)>;
  // Payee members in the order they are sent.
  using PayeeMap = std::vector<std::pair<std::string, std::string>>;

  static constexpr std::string_view kWithdrawListPath = "/withdraw/list";
  static constexpr std::string_view kWithdrawPath = "/withdraw/apply";
  static constexpr std::string_view kAccountInfoPath = "/account/info";
  static constexpr std::string_view kBindAccountPath = "/account/bind";
  static constexpr std::string_view kRecordPath = "/withdraw/records";
  // The record queries wrap the source in the envelope's data key.
  static constexpr std::string_view kDataKey = "data";
  static constexpr std::string_view kSourceKey = "source";
  static constexpr std::string_view kSourceSeparator = ",";
  static constexpr std::string_view kAmountKey = "amount";
  static constexpr std::string_view kTypeKey = "type";
  static constexpr std::string_view kIdKey = "id";
  // The method key of both bodies and of the report values.
  static constexpr std::string_view kMethodKey = "withdrawType";
  static constexpr std::string_view kPayeeKey = "exts";
  static constexpr std::string_view kPayeeAccountKey = "payeeAccount";
  static constexpr std::string_view kPayeeNameKey = "payeeName";
  // A failed withdrawal whose text holds this was paid all the same.
  static constexpr std::string_view kWithdrawMarker = "withdraw_processed";
  static constexpr std::string_view kLogPrefix = "QnWithdrawUtils: ";

  // The last withdraw list received.
  static std::vector<OvData_WithdrawInfo> withdrawList;

  // The value name that a type travels as.
  static std::string TypeName(QnWithdrawType type);
  // The report values of a request: type name, amount as money text, id, method.
  static bridge::TextMap ReportValues(const QnWithdrawInfo& info);

  static void GetWithDrawList(ListSuccess withdrawSuccess, TextAction fail);
  // A refused or lost reply is only logged: `success` is not called.
  static void GetAccountInfo(AccountsSuccess success);
  // `finish` gets the method sent; the overlay stays up for the withdrawal that follows. Code 101
  // shows the bind-limit toast and calls `bindLimit`.
  static void BindAccount(const QnAccountInfo& accountInfo, TextAction finish = {},
                          std::function<void()> bindLimit = {});
  static void BindAccount(const PayeeMap& payee, const std::string& withdrawType, TextAction finish = {},
                          std::function<void()> bindLimit = {});
  // Sends the request one second later with the values it holds then. The caller shows the
  // overlay; the answer hides it.
  static void Withdraw(std::shared_ptr<QnWithdrawInfo> withdrawInfo, Finish finish = {});
  // The history of one source feature, in the server's order.
  static void GetWithdrawRecord(QnWithdrawType sysCode, RecordFinish finish = {}, RecordFail fail = {});
  // The history of several: with two or more sources the lines come newest first (creation times
  // compared as texts, character by character); with one, in the server's order. The overlay is
  // shown only when asked, and hidden on every answer.
  static void GetWithdrawRecords(const std::vector<QnWithdrawType>& sysCodes, RecordFinish finish = {},
                                 RecordFail fail = {}, bool isShowLoading = true);
};

}  // namespace reward::cashout
