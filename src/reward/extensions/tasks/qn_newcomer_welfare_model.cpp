/*
 * Opens the newcomer introduction in three steps: the scene and already-showing checks, the stored
 * newcomer state, then the plan, either held by the task model or fetched behind the loading
 * overlay. A refusal at any step reaches the listener through OnFail with the common default
 * message, so the server's own text is dropped.
 */
#include "reward/extensions/tasks/qn_newcomer_welfare_model.h"

#include <string>
#include <utility>

#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_entrance.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_task_model.h"

namespace reward {

namespace {

void Refuse(const std::shared_ptr<SDKViewLifeListener>& listener) {
  if (listener) listener->OnFail(std::string(LoginConfig::kCommonDefault));
}

}  // namespace

void QnNewcomerWelfareModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!QnSDKExtends::SceneEntrance(ExtendsSceneType::NewcomerWelfare) ||
      ViewIsShow(ExtendsSceneType::NewcomerWelfare)) {
    // The new listener is answered before the member is overwritten, so a pop-up already on show
    // keeps its own.
    Refuse(newListener);
    return;
  }
  listener = std::move(newListener);
  sceneType = ExtendsSceneType::NewcomerWelfare;
  // Shown once: the pop-up's creation moves the state on.
  if (QnNewcomerWelfareEntrance::NewcomerWelfareGuide() != 0) {
    Refuse(listener);
    return;
  }
  if (QnNewcomerWelfareTaskModel::Instance().Record()) {
    ShowView();
    return;
  }
  ShowLoading();
  QnNewcomerWelfareTaskModel::ReqConfig(
      [this](const QnnewcomerTask&) {
        HideLoading();
        ShowView();
      },
      [this](const std::string&) {
        HideLoading();
        Refuse(listener);
      });
}

}  // namespace reward
