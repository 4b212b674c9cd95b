/*
 * Opens the operations centre through two chained fetches. Show checks the gate, ReqStar asks for
 * the client configuration, and either outcome of that leads to FetchEntryConfig, whose reply runs
 * the success callback that shows the view. The results stay in the model's fields, which the view
 * reads when it starts.
 */
#include "reward/extensions/malls/operations/qn_operational_model.h"

#include <string>
#include <utility>

#include "reward/core/config_manager.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"

namespace reward {

void QnOperationalModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!QnSDKExtends::SceneEntrance(ExtendsSceneType::Operational) ||
      ViewIsShow(ExtendsSceneType::Operational)) {
    if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
    return;
  }
  listener = newListener;
  sceneType = ExtendsSceneType::Operational;
  ReqStar([] { Instance().ShowView(); },
          [newListener] {
            if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
          });
}

void QnOperationalModel::Show(OPType type, std::shared_ptr<SDKViewLifeListener> newListener) {
  // Stored before the gate is checked, so even a refused opening changes the tab that the next one
  // starts on.
  showType = type;
  Show(std::move(newListener));
}

void QnOperationalModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  ShowLoading();
  ConfigManager::Instance().GetConfig(
      [](const ConfigModel& config) {
        QnOperationalModel& model = Instance();
        if (config.weMedia) model.activityConfig = *config.weMedia;
        model.FetchEntryConfig();
      },
      [](const std::string&) { Instance().FetchEntryConfig(); });
}

void QnOperationalModel::FetchEntryConfig() {
  EnterSDKConfigManager::Instance().GetConfig([](const std::optional<QnEnterSdkConfig>& config) {
    QnOperationalModel& model = Instance();
    HideLoading();
    if (config) {
      // Cleared only when a configuration arrived: one without an announcement removes the old
      // one, while a reply with no configuration keeps what an earlier opening fetched.
      model.announceConfig.reset();
      if (config->announceConfig && config->announceConfig->popUpAnnounce &&
          !config->announceConfig->popUpAnnounce->content.empty()) {
        model.announceConfig = *config->announceConfig->popUpAnnounce;
      }
    }
    model.ReqSuccessCallback();
  });
}

}  // namespace reward
