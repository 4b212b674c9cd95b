#include "reward/core/extends_view_model.h"

#include <string>
#include <utility>

#include "reward/core/qn_sdk_common.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/view_model.h"

namespace reward::extends {

bool ViewModelBase::ViewIsShow(ExtendsSceneType scene) {
  return SDKUIManager::Instance().IsShow(scene);
}

void ViewModelBase::ShowView() {
  ReportEvent_pageShow(sceneType);
  SDKUIManager::Instance().ShowView(sceneType, listener);
}

void ViewModelBase::DestroyView() {
  SDKUIManager::Instance().DestroyView(sceneType);
}

void ViewModelBase::ShowLoading() {
  QnSDKCommon::ShowLoading();
}

void ViewModelBase::HideLoading() {
  QnSDKCommon::HideLoading();
}

void ViewModelBase::SetReqCallBack(Action success, Action fail) {
  reqSuccess = std::move(success);
  reqFail = std::move(fail);
}

void ViewModelBase::ReqSuccessCallback() {
  if (Action call = reqSuccess) call();
}

void ViewModelBase::ReqFailCallback() {
  if (Action call = reqFail) call();
}

void ViewModelBase::ReportEvent_pageShow(ExtendsSceneType scene) {
  reward::ViewModelBase::SendPageShow(ValueName(scene));
}

bool ViewModelBase::BeginShow(ExtendsSceneType scene, std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!QnSDKExtends::SceneEntrance(scene) || ViewIsShow(scene)) {
    if (newListener) newListener->OnFail(std::string(kRefusedMessage));
    return false;
  }
  sceneType = scene;
  listener = std::move(newListener);
  return true;
}

ViewModelBase::Action ViewModelBase::ListenerFail() {
  return [this] {
    if (listener) listener->OnFail(std::string(LoginConfig::kCommonDefault));
  };
}

}  // namespace reward::extends
