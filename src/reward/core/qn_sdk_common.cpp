/*
 * Shows and hides the shared Loading scene view by passing its type to SDKUIManager.
 */
#include "reward/core/qn_sdk_common.h"

#include "reward/core/sdk_ui_manager.h"

namespace reward {

void QnSDKCommon::ShowLoading() {
  SDKUIManager::Instance().ShowView(SceneType::Loading);
}

void QnSDKCommon::HideLoading() {
  SDKUIManager::Instance().HideView(SceneType::Loading);
}

}  // namespace reward
