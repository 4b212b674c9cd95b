/*
 * Closes, hides and reports an extension view, with sceneType as the key for SDKUIManager and its
 * value name as the page in reports and banner calls. Enabling hides the banner and disabling
 * shows it again under the same name, so the two calls stay paired.
 */
#include "reward/core/qn_extends_view.h"

#include "platform/data/template.h"
#include "reward/core/ad_model.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/view_reports.h"

namespace reward {

void QnExtendsView::Bind(platform::Binding<QnExtendsView>& b) {
  b.Field("sceneType", &QnExtendsView::sceneType)
      .Method("Destroy", &QnExtendsView::Destroy)
      .Method("Hide", &QnExtendsView::Hide)
      .Method("CloseView", &QnExtendsView::CloseView)
      .Method("ReportEvent_pageQuitClick", &QnExtendsView::ReportEvent_pageQuitClick)
      .Method("ReportEvent_buttomClickCancel", &QnExtendsView::ReportEvent_buttomClickCancel);
}
BG_REGISTER_COMPONENT(QnExtendsView);

void QnExtendsView::Destroy() {
  // Clearing the lock first keeps Destroy unconditional; only CloseView honours isLockView.
  isLockView = false;
  SDKUIManager::Instance().DestroyView(sceneType);
}

void QnExtendsView::CloseView() {
  if (!isLockView) Destroy();
}

void QnExtendsView::DestroyWithNative() {
  // The name is copied before Destroy, since the object that owns it may be gone when HideNative
  // needs it.
  const std::string name = gameObject().name();
  Destroy();
  AdModel::HideNative(name);
}

void QnExtendsView::Hide() {
  SDKUIManager::Instance().HideView(sceneType);
}

void QnExtendsView::ReportEvent_pageQuitClick() {
  view_reports::SendPageReport(view_reports::kPageQuitEvent, ValueName(sceneType));
}

void QnExtendsView::ReportEvent_buttomClickCancel() {
  view_reports::SendPageReport(view_reports::kCancelClickEvent, ValueName(sceneType));
}

void QnExtendsView::OnEnable() {
  AdModel::HideBanner(ValueName(sceneType));
}

void QnExtendsView::OnDisable() {
  AdModel::ShowBanner(ValueName(sceneType));
}

}  // namespace reward
