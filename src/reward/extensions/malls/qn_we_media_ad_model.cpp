/*
 * Loads the weMedia part of the configuration and opens its screen, unless the gate refuses, the
 * screen is already up or today equals the stored shown day. ReqStar copies the entry into the
 * model before it reports success, so the data is in place when ShowView runs. Nothing in this
 * flow writes the day; the daily limit takes effect once SetShownDay is called.
 */
#include "reward/extensions/malls/qn_we_media_ad_model.h"

#include <string>
#include <utility>

#include "platform/data/date_time.h"
#include "platform/data/stored.h"
#include "reward/core/config_manager.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"

namespace reward {

namespace {

platform::Stored<std::int32_t>& StoredDay() {
  static platform::Stored<std::int32_t> value{std::string(QnWeMediaAdModel::kShownDayKey), 0};
  return value;
}

}  // namespace

std::int32_t QnWeMediaAdModel::ShownDay() {
  return StoredDay().Get();
}
void QnWeMediaAdModel::SetShownDay(std::int32_t day) {
  StoredDay().Set(day);
}

void QnWeMediaAdModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  // The gate is asked about Operational, while the visibility check and sceneType use WeMedia.
  const bool refused = !QnSDKExtends::SceneEntrance(ExtendsSceneType::Operational) ||
                       ViewIsShow(ExtendsSceneType::WeMedia) ||
                       platform::DateTime::Now().DayOfYear() == ShownDay();
  if (refused) {
    if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
    return;
  }
  listener = newListener;
  sceneType = ExtendsSceneType::WeMedia;
  ReqStar([] { Instance().ShowView(); },
          [newListener] {
            if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
          });
}

void QnWeMediaAdModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  ConfigManager::Instance().GetConfig(
      [](const ConfigModel& config) {
        QnWeMediaAdModel& model = Instance();
        // A configuration without weMedia ends like a failed load, and the listener gets OnFail in
        // both cases.
        if (!config.weMedia) {
          model.ReqFailCallback();
          return;
        }
        model.weMedia = *config.weMedia;
        model.ReqSuccessCallback();
      },
      [](const std::string&) { Instance().ReqFailCallback(); });
}

}  // namespace reward
