/*
 * Decides whether the pop-up announcement is due and opens its screen if so. Show passes through
 * BeginShow to ReqStar, which fetches the entry configuration, keeps its announcement for the view
 * and compares the text's hash with the stored one.
 */
#include "reward/extensions/malls/qn_announce_model.h"

#include <utility>

#include "frame/net/download_cache.h"
#include "platform/core/log.h"
#include "platform/data/stored.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"

namespace reward {

namespace {

platform::Stored<std::int32_t>& StoredHash() {
  static platform::Stored<std::int32_t> value{std::string(QnAnnounceModel::kHiddenHashKey), 0};
  return value;
}

}  // namespace

std::int32_t QnAnnounceModel::HiddenHash() {
  return StoredHash().Get();
}

void QnAnnounceModel::SetHiddenHash(std::int32_t hash) {
  StoredHash().Set(hash);
}

// Used both for the check in ReqStar and when the view stores a hidden text. If its result changed
// for the same text, announcements already hidden would appear again.
std::int32_t QnAnnounceModel::TextHash(const std::string& text) {
  return frame::PathUtils::Hash(text);
}

void QnAnnounceModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::Announce, std::move(newListener))) return;
  ReqStar([this] { ShowView(); }, ListenerFail());
}

void QnAnnounceModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  EnterSDKConfigManager::Instance().GetConfig([this](const std::optional<QnEnterSdkConfig>& config) {
    popUpAnnounce.reset();
    if (config && config->announceConfig) popUpAnnounce = config->announceConfig->popUpAnnounce;
    if (popUpAnnounce && !popUpAnnounce->content.empty()) {
      if (TextHash(popUpAnnounce->content) != HiddenHash()) {
        ReqSuccessCallback();
        return;
      }
      platform::Log::Info("QnAnnounceModel: the announcement was hidden by the player");
    }
    // Reached with no configuration, with no or empty text, and with a text the player has hidden.
    ReqFailCallback();
  });
}

}  // namespace reward
