#include "reward/extensions/malls/operations/qn_op_redeem_view.h"

#include <cstdint>

#include "frame/locale/language_manager.h"
#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/text/ascii.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/input_field.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/sdk_config.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/malls/operations/operations_protocol.h"
#include "reward/extensions/malls/operations/qn_op_redeem_model.h"

namespace reward {

namespace {

void Toast(std::string_view key) {
  QnToastView::Show(frame::LanguageManager::Ins().GetTextByKey(key), false, QnOPRedeemView::kToastSeconds);
}

// Whether a failed request's text is a JSON object with a message of the server's.
bool HasServerMessage(const std::string& text) {
  auto root = platform::json::Parse(text);
  if (!root || !root->is_object()) return false;
  auto msg = root->find("msg");
  return msg != root->end() && msg->is_string() && !msg->get<std::string>().empty();
}

}  // namespace

void QnOPRedeemView::Bind(platform::Binding<QnOPRedeemView>& b) {
  b.Field("codeInput", &QnOPRedeemView::codeInput)
      .Field("btn", &QnOPRedeemView::btn)
      .Method("OnRedeemClick", &QnOPRedeemView::OnRedeemClick);
}
BG_REGISTER_COMPONENT(QnOPRedeemView);

// Wired on creation: the tab may be made hidden and first shown later.
void QnOPRedeemView::Awake() {
  platform::WireClick(btn, *this, &QnOPRedeemView::OnRedeemClick);
}

std::string QnOPRedeemView::Body(const std::string& code) {
  platform::json::Value fields = platform::json::Value::object();
  fields[std::string(operations::kCodeKey)] = code;
  // Bytes that are no UTF-8 become replacement characters rather than an exception.
  const std::string text = fields.dump(-1, ' ', false, platform::json::Value::error_handler_t::replace);
  return std::string(operations::kBodyOpen) + text + std::string(operations::kBodyClose);
}

void QnOPRedeemView::OnRedeemClick() {
  platform::InputField* input = codeInput.Get();
  const std::string code(platform::text::Trim(input ? input->text() : std::string()));
  if (code.empty()) {
    QnToastView::Show(std::string(kEmptyCodeToast), false, kToastSeconds);
    return;
  }
  QnSDKExtends::ShowLoading();
  platform::Ref<QnOPRedeemView> self(this);
  frame::ReplySuccess<QnOPRedeemModel> success = [self](const QnOPRedeemModel& reply) {
    QnSDKExtends::HideLoading();
    if (QnOPRedeemView* view = self.Get()) view->OnReply(reply);
  };
  frame::ReplyFail fail = [self](std::int64_t code, const std::string& msg) {
    QnSDKExtends::HideLoading();
    if (!self.Get()) return;
    if (code == frame::kNoReplyCode) {
      OnFailure(HasServerMessage(msg));
    } else {
      // A reply that is no envelope carries no server message.
      OnFailure(code != frame::kUnreadableReplyCode);
    }
  };
  const std::string url = FrameConst::ServerHost() + std::string(operations::kRedeemPath);
  if (!frame::StartRequest(frame::SendServerRequest<QnOPRedeemModel>(url, Body(code), success, fail),
                           "QnOPRedeemView: ")) {
    QnSDKExtends::HideLoading();
    QnToastView::ShowNetworkError();
  }
}

void QnOPRedeemView::OnReply(const QnOPRedeemModel& reply) {
  if (reply.result != QnOPRedeemModel::kAccepted) {
    Toast(kRefusedKey);
    return;
  }
  Toast(kSuccessKey);
  if (platform::InputField* input = codeInput.Get()) input->SetText(std::string(LoginConfig::kCommonDefault));
  if (reply.addCoin <= 0 && reply.addBonus <= 0) return;
  if (UserScoreInfo::coinInfo) {
    UserScoreInfo::coinInfo->coin += reply.addCoin;
    UserScoreInfo::coinInfo->todayBonus += reply.addBonus;
    UserScoreInfo::UpdateScore(UserScoreInfo::coinInfo->coin, UserScoreInfo::coinInfo->todayBonus);
  }
  cashout::QnRewardView::ShowView(reply.addCoin, reply.addBonus, false,
                                  std::string(LoginConfig::kCommonDefault));
}

void QnOPRedeemView::OnFailure(bool refused) {
  if (refused) {
    Toast(kRefusedKey);
  } else {
    QnToastView::ShowNetworkError();
  }
}

}  // namespace reward
