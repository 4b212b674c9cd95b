#pragma once
// The reward layer's short message: one text that fades and rises in, stays, and fades and rises
// out. The scene view Toast; shown through the static Show, made by the view manager on first use
// and then kept, invisible between messages.
//
// A call while a message is on screen only replaces its text; the toast still leaves at the first
// call's time. Without a Toast row (or once the view was destroyed elsewhere and cannot be made
// again) a message is dropped with one warning.
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/task.h"
#include "reward/core/qn_view.h"

namespace platform {
class CanvasGroup;
class Text;
class Transform;
}  // namespace platform

namespace reward {

class QnToastView : public QnView {
 public:
  static void Bind(platform::Binding<QnToastView>& b);

  static constexpr float kUnreadHeight = -100000;
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr float kRise = 30;
  static constexpr float kShortSeconds = 2;
  static constexpr float kLongSeconds = 5;

  // Language keys of the fixed messages.
  static constexpr std::string_view kLimitTipsKey = "toast_limit_tips";
  static constexpr std::string_view kWithdrawSuccessKey = "toast_withdraw_success";
  static constexpr std::string_view kBindLimitKey = "toast_bind_limit";
  static constexpr std::string_view kWithdrawTotalLimitKey = "toast_withdraw_total_limit";
  static constexpr std::string_view kEmailFailKey = "toast_email_fail";
  static constexpr std::string_view kNetworkErrorKey = "toast_network_error";
  static constexpr std::string_view kWithdrawLimitKey = "toast_withdraw_limit";
  static constexpr std::string_view kWithdrawFailedKey = "toast_withdraw_failed";

  // The live view; null before the first Show and once the view is gone.
  static QnToastView* Instance();

  static void Show(const std::string& str, bool flip = false, float duration = kShortSeconds);

  static void ShowLimitTips();
  static void ShowWithdrawSuccess();
  static void ShowBindLimit();
  static void ShowWithdrawTotalLimit();
  static void ShowEmailFail();
  static void ShowNetworkError();
  static void ShowWithdrawLimit();
  static void ShowWithdrawFailed();

  platform::Ref<platform::Transform> toast;
  platform::Ref<platform::Text> contentText;
  platform::Ref<platform::CanvasGroup> canvasGroup;
  float yPos = kUnreadHeight;
  bool running = false;

  void Awake() override;
  void Start() override;
  void PopUp(const std::string& str, bool flip, float duration);

 private:
  platform::Task FlushUI();
  void ReadHeight();
};

}  // namespace reward
