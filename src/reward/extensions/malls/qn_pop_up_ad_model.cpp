/*
 * Chooses one promoted app for the day and opens the pop-up for it. Show checks the gate, then
 * ReqStar either reuses the pick kept for today or loads the shown list and lets Pick choose from
 * the configured rows. Pick stores the list, the pick and the day only when it succeeds, so a
 * failed attempt does not use up the day.
 */
#include "reward/extensions/malls/qn_pop_up_ad_model.h"

#include <algorithm>
#include <utility>

#include "bridge/platform_util.h"
#include "frame/net/download_cache.h"
#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/json.h"
#include "platform/data/stored.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"

namespace reward {

namespace {

platform::Stored<std::int32_t>& StoredDay() {
  static platform::Stored<std::int32_t> value{std::string(QnPopUpAdModel::kPickDayKey), 0};
  return value;
}
platform::Stored<std::string>& StoredPick() {
  static platform::Stored<std::string> value{std::string(QnPopUpAdModel::kCurrentPickKey), ""};
  return value;
}
platform::Stored<std::string>& StoredShown() {
  static platform::Stored<std::string> value{std::string(QnPopUpAdModel::kShownListKey), ""};
  return value;
}

bool Installed(const QnPopUpAdConfig& row) {
  return bridge::PlatformUtil::GetInstance().IsInstalled(row.pkgName);
}

// Starts the picture's download into the cache.
void Prefetch(const QnPopUpAdConfig& row) {
  const std::string prdId = row.prdId;
  frame::RemoteImageLoader::SetImage(row.image, nullptr, LoginConfig::kCommonDefault, [prdId] {
    platform::Log::Info("QnPopUpAdModel: picture of " + prdId + " loaded");
  });
}

}  // namespace

std::int32_t QnPopUpAdModel::PickDay() {
  return StoredDay().Get();
}
std::string QnPopUpAdModel::CurrentPick() {
  return StoredPick().Get();
}
std::string QnPopUpAdModel::ShownList() {
  return StoredShown().Get();
}

void QnPopUpAdModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!QnSDKExtends::SceneEntrance(ExtendsSceneType::PopUpAd) || ViewIsShow(ExtendsSceneType::PopUpAd)) {
    if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
    return;
  }
  listener = newListener;
  sceneType = ExtendsSceneType::PopUpAd;
  ReqStar([] { Instance().ShowView(); },
          [newListener] {
            if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
          });
}

void QnPopUpAdModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  const std::int32_t day = platform::DateTime::Now().DayOfYear();
  // A pick from another day is dropped before the kept one is read. The stored day moves on only
  // when Pick succeeds, so after a failure the next call still compares with the old day.
  if (StoredDay().Get() != day) StoredPick().Set(std::string(LoginConfig::kCommonDefault));
  if (const std::string kept = StoredPick().Get(); !kept.empty()) {
    platform::json::Parsed<QnPopUpAdConfig> row = platform::json::Read<QnPopUpAdConfig>(kept);
    // A kept pick that no longer parses, or whose app has since been installed, falls through to a
    // new choice on the same day.
    if (row && !Installed(*row)) {
      popUpAdConfig = *row;
      ReqSuccessCallback();
      return;
    }
  }
  // Reloaded from storage on each new choice, so a list that a failed Pick cleared in memory gets
  // its stored entries back.
  itemShowList.clear();
  if (const std::string shown = StoredShown().Get(); !shown.empty()) {
    if (auto list = platform::json::Read<std::vector<std::string>>(shown)) itemShowList = *list;
  }
  // The day is taken before the request, so a reply that arrives after midnight is still filed
  // under the day it was asked for.
  EnterSDKConfigManager::Instance().GetConfig(
      [day](const std::optional<QnEnterSdkConfig>& config) { Instance().Pick(config, day); });
}

void QnPopUpAdModel::Pick(const std::optional<QnEnterSdkConfig>& config, std::int32_t day) {
  if (!config || config->popUpAdVOList.empty()) {
    ReqFailCallback();
    return;
  }
  // Ties keep the server's order.
  std::vector<QnPopUpAdConfig> rows = config->popUpAdVOList;
  std::stable_sort(rows.begin(), rows.end(),
                   [](const QnPopUpAdConfig& a, const QnPopUpAdConfig& b) { return a.sort < b.sort; });
  std::optional<QnPopUpAdConfig> pick;
  std::optional<QnPopUpAdConfig> fallback;
  // The first row neither installed nor listed wins, and the first uninstalled row is the
  // fallback. With rows A, B and C, A listed and B installed, A becomes the fallback and C the
  // pick.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const QnPopUpAdConfig& row = rows[i];
    if (Installed(row)) continue;
    Prefetch(row);
    if (!fallback) fallback = row;
    if (std::find(itemShowList.begin(), itemShowList.end(), row.prdId) == itemShowList.end()) {
      pick = row;
      if (i + 1 < rows.size()) Prefetch(rows[i + 1]);
      break;
    }
  }
  if (!pick) pick = fallback;
  if (!pick) {
    ReqFailCallback();
    return;
  }
  popUpAdConfig = *pick;
  // Only the fallback can be listed at this point, which means every uninstalled row has had its
  // turn. The list is emptied and a new rotation starts with this row.
  if (std::find(itemShowList.begin(), itemShowList.end(), pick->prdId) != itemShowList.end())
    itemShowList.clear();
  // Fails without storing anything. Prefetch has already asked for the picture, so a later call
  // can succeed once it is in the cache.
  if (!frame::WebUtils::isExists(pick->image)) {
    platform::Log::Info("QnPopUpAdModel: the picture of " + pick->prdId + " is not in the cache yet");
    ReqFailCallback();
    return;
  }
  itemShowList.push_back(pick->prdId);
  StoredShown().Set(platform::json::Write(itemShowList));
  StoredPick().Set(platform::json::Write(*pick));
  StoredDay().Set(day);
  ReqSuccessCallback();
}

}  // namespace reward
