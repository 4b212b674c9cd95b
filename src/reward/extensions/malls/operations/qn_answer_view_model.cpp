#include "reward/extensions/malls/operations/qn_answer_view_model.h"

#include <string>
#include <utility>

#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"

namespace reward {

void QnAnswerViewModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!QnSDKExtends::SceneEntrance(ExtendsSceneType::PointsMall) || ViewIsShow(ExtendsSceneType::Answer)) {
    if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
    return;
  }
  listener = std::move(newListener);
  sceneType = ExtendsSceneType::Answer;
  ShowView();
}

}  // namespace reward
