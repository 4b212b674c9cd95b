/*
 * Keeps the tree task's counters and fetches its configuration. ReqConfig makes the request;
 * ReqStar wraps it in the loading overlay for Show, while AddChristmasTaskLevel calls it without
 * one when the threshold is still unknown. A readable reply stores the threshold and Config before
 * the success callback runs, so callers can read both from the model. Granted shakes pass through
 * SetCanShakeTimes, which raises the event for listeners.
 */
#include "reward/extensions/tasks/qn_christmas_task_model.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "frame/net/net_utils.h"
#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnChristmasTaskModel: ";

// The reply's data: the configuration as a JSON text under the tree's key.
struct ChristmasConfigData {
  std::optional<std::string> christmas;
  BG_RECORD(ChristmasConfigData, christmas)
};
// The key serves twice, as this record's member and again inside the nested text that ParseNested
// reads, so a changed constant stops the build here.
static_assert(tasks::kChristmasConfigKey == "christmas", "the data record's member is the key");

}  // namespace

QnChristmasTaskModel::QnChristmasTaskModel()
    : level_(std::string(tasks::kChristmasLevelKey), -1),
      currentLevel_(std::string(tasks::kChristmasCurrentLevelKey), 0),
      canShakeTimes_(std::string(tasks::kChristmasCanShakeTimesKey), 0),
      hasShakeTimes_(std::string(tasks::kChristmasHasShakeTimesKey), 0) {
  sceneType = ExtendsSceneType::ChristmasTask;
}

void QnChristmasTaskModel::SetCanShakeTimes(int value) {
  // Read before the store overwrites it. Going from 2 to 3 raises the event with 3; spending a
  // shake, 3 to 2, is stored without one.
  const int before = canShakeTimes_.Get();
  canShakeTimes_.Set(value);
  if (value > before) ShakeTimeUpdate.Invoke(value);
}

std::optional<QnChristmasConfigModel> QnChristmasTaskModel::ParseNested(const std::string& text) {
  auto doc = platform::json::Parse(text);
  // Both the outer text and the value under the key must be objects; other shapes end here or two
  // lines below, before the record is filled.
  if (!doc || !doc.value->is_object()) return std::nullopt;
  auto it = doc.value->find(std::string(tasks::kChristmasConfigKey));
  if (it == doc.value->end() || !it->is_object()) return std::nullopt;
  QnChristmasConfigModel config;
  if (!platform::json::FromValue(*it, config)) return std::nullopt;
  return config;
}

void QnChristmasTaskModel::ReqConfig(ConfigSuccess success, Fail fail) {
  // The callbacks are captured by copy because the reply comes after this call has returned, and
  // fail is still needed below if the request does not start.
  auto onData = [this, success, fail](const ChristmasConfigData& data) {
    std::optional<QnChristmasConfigModel> config;
    if (data.christmas) config = ParseNested(*data.christmas);
    if (!config) {
      platform::Log::Error(std::string(kLogPrefix) + "the configuration text is unreadable");
      if (fail) fail(std::string(LoginConfig::kCommonDefault));
      return;
    }
    // The threshold is also stored on its own, so a later run can count levels without a fetch,
    // while Config starts empty each time.
    SetLevel(config->level);
    Config = *config;
    if (success) success(*Config);
  };
  auto onFail = [fail](std::int64_t code, const std::string& msg) {
    platform::Log::Info(std::string(kLogPrefix) +
                        "failed: " + (code == frame::kNoReplyCode ? frame::NetUtils::LoggedText(msg) : msg));
    if (fail) fail(msg);
  };
  if (!frame::StartRequest(
          frame::SendServerRequest<ChristmasConfigData>(
              FrameConst::ServerHost() + std::string(frame::NetUtils::kConfigPath),
              std::string(tasks::kChristmasConfigBody), std::move(onData), std::move(onFail)),
          kLogPrefix)) {
    if (fail) fail(std::string(LoginConfig::kCommonDefault));
  }
}

void QnChristmasTaskModel::ReqStar(Action success, Action fail) {
  // Kept before the request starts, since the reply handlers reach the callbacks only through the
  // two calls below.
  SetReqCallBack(std::move(success), std::move(fail));
  ShowLoading();
  ReqConfig(
      [this](const QnChristmasConfigModel&) {
        HideLoading();
        ReqSuccessCallback();
      },
      [this](const std::string&) {
        HideLoading();
        ReqFailCallback();
      });
}

void QnChristmasTaskModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::ChristmasTask, std::move(newListener))) return;
  // Each opening fetches again, even when Config is already held. The count check in the success
  // branch is what lets the screen index three trees.
  ReqStar(
      [this] {
        // The screen lays out exactly three trees.
        if (!Config || Config->Trees.size() < kTreeCount) {
          platform::Log::Error(std::string(kLogPrefix) + "the configuration holds " +
                               std::to_string(Config ? Config->Trees.size() : 0) +
                               " trees, the screen needs " + std::to_string(kTreeCount));
          if (listener) listener->OnFail(std::string(LoginConfig::kCommonDefault));
          return;
        }
        ShowView();
      },
      ListenerFail());
}

void QnChristmasTaskModel::AddChristmasTaskLevel() {
  if (!QnSDKExtends::SceneEntrance(ExtendsSceneType::ChristmasTask)) return;
  // Counted before any branch, so the pass is kept even if the fetch below fails. With a threshold
  // of 3, the third pass brings the count to 3, resets it to 0 and grants one shake.
  SetCurrentLevel(currentLevel() + 1);
  if (level() != -1) {
    if (currentLevel() >= level()) {
      SetCurrentLevel(0);
      SetCanShakeTimes(CanShakeTimes() + 1);
    }
    return;
  }
  // Passes made while the fetch runs only raise the count. If the count is 5 when a threshold of 3
  // arrives, one shake is granted and the count restarts at 0.
  if (isLoading) return;
  isLoading = true;
  ReqConfig(
      [this](const QnChristmasConfigModel&) {
        isLoading = false;
        if (currentLevel() >= level()) {
          SetCurrentLevel(0);
          SetCanShakeTimes(CanShakeTimes() + 1);
        }
      },
      [this](const std::string&) { isLoading = false; });
}

}  // namespace reward
