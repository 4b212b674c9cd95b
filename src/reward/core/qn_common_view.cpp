/*
 * Passes destroying and hiding to SDKUIManager by scene type, and pairs the banner's hiding and
 * showing with the component being enabled and disabled.
 */
#include "reward/core/qn_common_view.h"

#include "platform/data/template.h"
#include "reward/core/ad_model.h"
#include "reward/core/sdk_ui_manager.h"

namespace reward {

void QnCommonView::Bind(platform::Binding<QnCommonView>& b) {
  b.Field("sceneType", &QnCommonView::sceneType)
      .Method("Destroy", &QnCommonView::Destroy)
      .Method("Hide", &QnCommonView::Hide)
      .Method("CloseView", &QnCommonView::CloseView);
}
BG_REGISTER_COMPONENT(QnCommonView);

void QnCommonView::Destroy() {
  // Destroy works on a locked view too, as it clears the lock first; only CloseView respects it.
  isLockView = false;
  SDKUIManager::Instance().DestroyView(sceneType);
}

void QnCommonView::CloseView() {
  if (!isLockView) Destroy();
}

void QnCommonView::DestroyWithNative() {
  // Copied first, since the object may be gone once Destroy returns.
  const std::string name = gameObject().name();
  Destroy();
  AdModel::HideNative(name);
}

void QnCommonView::Hide() {
  SDKUIManager::Instance().HideView(sceneType);
}

void QnCommonView::OnEnable() {
  AdModel::HideBanner(ValueName(sceneType));
}

void QnCommonView::OnDisable() {
  AdModel::ShowBanner(ValueName(sceneType));
}

}  // namespace reward
