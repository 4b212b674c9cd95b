/*
 * Passes a view's close and hide requests to SDKUIManager, naming the view by its sceneType, and
 * sends its two page reports. CloseView respects the lock, while Destroy clears it first and so
 * closes a locked view as well.
 */
#include "reward/core/qn_view.h"

#include "platform/data/template.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/view_reports.h"

namespace reward {

void QnView::Bind(platform::Binding<QnView>& b) {
  b.Field("sceneType", &QnView::sceneType)
      .Method("Destroy", &QnView::Destroy)
      .Method("Hide", &QnView::Hide)
      .Method("CloseView", &QnView::CloseView)
      .Method("ReportEvent_pageQuitClick", &QnView::ReportEvent_pageQuitClick)
      .Method("ReportEvent_buttomClickCancel", &QnView::ReportEvent_buttomClickCancel);
}
BG_REGISTER_COMPONENT(QnView);

void QnView::Destroy() {
  // Dropped before the manager is called, so code that runs during DestroyView sees the view
  // unlocked.
  isLockView = false;
  SDKUIManager::Instance().DestroyView(sceneType);
}

void QnView::CloseView() {
  if (!isLockView) Destroy();
}

void QnView::Hide() {
  SDKUIManager::Instance().HideView(sceneType);
}

void QnView::ReportEvent_pageQuitClick() {
  if (const std::string* page = FrameConst::gameStaticMap().Find(sceneType))
    view_reports::SendPageReport(view_reports::kPageQuitEvent, *page);
}

void QnView::ReportEvent_buttomClickCancel() {
  if (const std::string* page = FrameConst::gameStaticMap().Find(sceneType))
    view_reports::SendPageReport(view_reports::kCancelClickEvent, *page);
}

}  // namespace reward
