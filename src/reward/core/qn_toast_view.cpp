/*
 * Shows short messages on a single toast view. Show looks the live view up through InstanceRef,
 * has SDKUIManager make it if there is none, and passes the text to PopUp, which sets it,
 * refreshes the layout and starts the tweens. The running flag is set when the tweens start and
 * cleared when the last one completes. The fixed messages go through ShowKey, which finds their
 * text by language key.
 */
#include "reward/core/qn_toast_view.h"

#include "frame/locale/language_manager.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/data/template.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_tweens.h"
#include "reward/core/sdk_ui_manager.h"

namespace reward {

namespace {

platform::Ref<QnToastView>& InstanceRef() {
  static platform::ProcessWide<platform::Ref<QnToastView>> instance;
  return *instance;
}

void ShowKey(std::string_view key, float duration) {
  QnToastView::Show(frame::LanguageManager::Ins().GetTextByKey(key), false, duration);
}

}  // namespace

void QnToastView::Bind(platform::Binding<QnToastView>& b) {
  b.Field("toast", &QnToastView::toast)
      .Field("contentText", &QnToastView::contentText)
      .Field("canvasGroup", &QnToastView::canvasGroup);
}
BG_REGISTER_COMPONENT(QnToastView);

QnToastView* QnToastView::Instance() {
  return InstanceRef().Get();
}

void QnToastView::Show(const std::string& str, bool flip, float duration) {
  if (!Instance()) SDKUIManager::Instance().ShowView(SceneType::Toast);
  // Read again after ShowView, because a newly made view registers itself in Awake; it is still
  // null if none could be made.
  QnToastView* view = Instance();
  if (!view) {
    platform::Log::Warning("QnToastView: no toast view; message dropped");
    return;
  }
  view->PopUp(str, flip, duration);
}

void QnToastView::ShowLimitTips() {
  ShowKey(kLimitTipsKey, kShortSeconds);
}
void QnToastView::ShowWithdrawSuccess() {
  ShowKey(kWithdrawSuccessKey, kLongSeconds);
}
void QnToastView::ShowBindLimit() {
  ShowKey(kBindLimitKey, kLongSeconds);
}
void QnToastView::ShowWithdrawTotalLimit() {
  ShowKey(kWithdrawTotalLimitKey, kLongSeconds);
}
void QnToastView::ShowEmailFail() {
  ShowKey(kEmailFailKey, kShortSeconds);
}
void QnToastView::ShowNetworkError() {
  ShowKey(kNetworkErrorKey, kShortSeconds);
}
void QnToastView::ShowWithdrawLimit() {
  ShowKey(kWithdrawLimitKey, kLongSeconds);
}
void QnToastView::ShowWithdrawFailed() {
  ShowKey(kWithdrawFailedKey, kShortSeconds);
}

void QnToastView::Awake() {
  InstanceRef() = platform::Ref<QnToastView>(this);
}

// A pop-up asked for before the start has read the resting height already and moved the toast
// since, so the start keeps what was read.
void QnToastView::Start() {
  ReadHeight();
}

void QnToastView::ReadHeight() {
  // The sentinel makes this a one-time read: once yPos holds the resting height, a toast moved by
  // a tween can no longer change it.
  if (yPos == kUnreadHeight && toast) yPos = toast->localPosition().y;
}

void QnToastView::PopUp(const std::string& str, bool flip, float duration) {
  ReadHeight();
  if (contentText) contentText->SetText(str);
  // Started before the running check, so a text replaced in mid-message gets its layout refreshed
  // too.
  platform::StartTask(*this, FlushUI());
  if (running) return;
  if (!toast || !canvasGroup) {
    platform::Log::Warning("QnToastView: template without its toast parts");
    return;
  }
  running = true;
  // With a resting height of 200 the toast starts at 170, rises to 200 and leaves towards 230;
  // flip uses -200 as the resting height instead.
  const float height = flip ? -yPos : yPos;
  platform::Transform& t = *toast;
  platform::CanvasGroup& group = *canvasGroup;
  platform::DOKill(t);
  platform::DOKill(group);
  group.alpha = 0;
  platform::Vector3 p = t.localPosition();
  p.y = height - kRise;
  t.SetLocalPosition(p);
  platform::DOFade(group, 1, kFadeSeconds);
  platform::DOLocalMoveY(t, height, kFadeSeconds);
  platform::DOFade(group, 0, kFadeSeconds).SetDelay(duration);
  platform::Ref<QnToastView> self(this);
  // Both leaving tweens wait from now, so a duration of 2 has the toast leave between 2.0 and 2.3
  // seconds. The callback holds a Ref, so a view destroyed meanwhile is not touched.
  platform::DOLocalMoveY(t, height + kRise, kFadeSeconds).SetDelay(duration).OnComplete([self] {
    if (QnToastView* view = self.Get()) view->running = false;
  });
}

platform::Task QnToastView::FlushUI() {
  platform::Ref<platform::VerticalLayoutGroup> layout;
  if (contentText && contentText->transform().parent()) {
    layout = contentText->transform().parent()->gameObject().GetComponent<platform::VerticalLayoutGroup>();
  }
  if (!layout) co_return;
  layout->SetSpacing(0);
  co_await platform::NextFrame{};
  // Checked again because the layout may have gone while the task waited for the next frame.
  if (layout) layout->SetSpacing(1);
}

}  // namespace reward
