/*
 * Fetches the entry configuration once, keeps it, and answers questions about box pacing and the
 * daily advertisement limit from it. GetConfig queues the caller's action and either serves it
 * from the kept configuration or sends a single request. OnConfig merges the reply with the limits
 * known before, OnFailed only logs, and both end in Finished, which releases the queue. Pacing
 * rows are stored apart from the configuration, so GetGameSceneConfig still finds them after
 * RemoveConfig.
 */
#include "reward/core/enter_sdk_config_manager.h"

#include <memory>
#include <utility>

#include "frame/net/net_utils.h"
#include "frame/net/server_request.h"
#include "frame/ports.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/core/task.h"
#include "reward/core/config_manager.h"
#include "reward/core/frame_const.h"

namespace reward {

namespace {

constexpr std::string_view kFailLog = "entry configuration failed: ";

std::unique_ptr<EnterSDKConfigManager>& Slot() {
  static auto* slot = new std::unique_ptr<EnterSDKConfigManager>();
  static platform::ResetOnUse reset;
  reset.Use([] { EnterSDKConfigManager::Reset(); });
  return *slot;
}

struct DefaultPacing {
  std::string_view gameCode;
  std::int32_t firstTimes;
  std::int32_t lockTimes;
  std::int32_t lockInterval;
};

// Pacing of the boxes when the server has no row for them; every other scene opens unpaced.
constexpr DefaultPacing kDefaultPacing[] = {
    {"Openbox__float", 2, 2, 30},
    {"Openbox__offline", 0, 0, 30},
    {"Openbox__bubble", 5, 5, 30},
    {"Openbox__popup", 5, 5, 30},
};

}  // namespace

EnterSDKConfigManager& EnterSDKConfigManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<EnterSDKConfigManager>();
  return *slot;
}

void EnterSDKConfigManager::Reset() {
  Slot().reset();
}

// Callers that arrive while a request is out are only queued, and its reply answers them all.
// After a failure nothing is kept, so the next call asks the server again.
void EnterSDKConfigManager::GetConfig(Finish finish) {
  if (finish) onFinish.push_back(std::move(finish));
  if (_wtEnterSdkConfig) {
    Finished(_wtEnterSdkConfig);
    return;
  }
  if (isLoading) return;
  isLoading = true;
  // The manager may be reset (tests) while the request is out; the reply then finds a new one.
  auto onConfig = [](const QnEnterSdkConfig& config) { Instance().OnConfig(config); };
  auto onFail = [](std::int64_t code, const std::string& msg) { Instance().OnFailed(code, msg); };
  if (!frame::StartRequest(
          frame::SendServerRequest<QnEnterSdkConfig>(FrameConst::ServerHost() + std::string(kEntryConfigPath),
                                                     std::string(kEntryConfigBody), onConfig, onFail),
          kFailLog)) {
    // No reply will come to lower the flag or release the queue, so both are done here.
    isLoading = false;
    Finished(std::nullopt);
  }
}

// Taken by value because gaps in the reply are filled in before it is stored.
void EnterSDKConfigManager::OnConfig(QnEnterSdkConfig config) {
  isLoading = false;
  // A partial reply is not a "no cap": the limits it lacks stay as they were.
  if (!config.dailyAdLimit || !config.userDailyAdNum) {
    // With both limits absent the text reads "dailyAdLimit and userDailyAdNum"; with one absent it
    // names just that one.
    platform::Log::Warning(std::string("entry configuration: the reply lacks ") +
                           (config.dailyAdLimit ? "userDailyAdNum" : "dailyAdLimit") +
                           (config.dailyAdLimit || config.userDailyAdNum ? "" : " and userDailyAdNum") +
                           "; the limits it had are kept");
    // If an earlier reply gave a limit of 20 and this one has none, 20 is kept. After a first
    // reply without it the limit remains absent.
    if (!config.dailyAdLimit) config.dailyAdLimit = knownDailyAdLimit_;
    if (!config.userDailyAdNum) config.userDailyAdNum = knownUserDailyAdNum_;
  }
  knownDailyAdLimit_ = config.dailyAdLimit;
  knownUserDailyAdNum_ = config.userDailyAdNum;
  if (config.gameSceneConfigList) {
    for (const QnGameSceneConfig& row : *config.gameSceneConfigList) {
      if (!row.gameCode) {
        platform::Log::Warning("entry configuration: pacing row without a game code skipped");
        continue;
      }
      // The last row wins when a code appears twice. Rows from earlier replies stay for codes that
      // the new list does not mention.
      AdGameCodeConfigs.insert_or_assign(*row.gameCode, row);
    }
  }
  // Stored before the actions run, so one that calls GetConfig again is served from the kept
  // configuration. The move comes last because the steps above still read config.
  _wtEnterSdkConfig = std::move(config);
  Finished(_wtEnterSdkConfig);
}

void EnterSDKConfigManager::OnFailed(std::int64_t code, const std::string& msg) {
  isLoading = false;
  if (code == frame::kUnreadableReplyCode) {
    platform::Log::Error(std::string(kFailLog) + msg);
  } else {
    platform::Log::Info(std::string(kFailLog) +
                        (code == frame::kNoReplyCode ? frame::NetUtils::LoggedText(msg) : msg));
  }
  Finished(std::nullopt);
}

void EnterSDKConfigManager::Finished(const std::optional<QnEnterSdkConfig>& config) {
  // Taken out first: an action that asks again is queued for the next round, not this one.
  std::vector<Finish> waiting = std::move(onFinish);
  onFinish.clear();
  // A copy is handed out because the argument may be _wtEnterSdkConfig itself: an action that
  // calls RemoveConfig would otherwise empty it for the actions after it.
  const std::optional<QnEnterSdkConfig> given = config;
  for (const Finish& action : waiting) action(given);
}

// Makes the next GetConfig ask the server again. Until a reply arrives GetDailyAdLimit gives 0,
// while the pacing rows and the known limits survive.
void EnterSDKConfigManager::RemoveConfig() {
  _wtEnterSdkConfig.reset();
}

// A server row is returned whole, without mixing in defaults. Otherwise "Openbox__bubble" gets 5,
// 5 and 30 from the table, and a code not listed there keeps the record's own initial pacing
// values.
QnGameSceneConfig EnterSDKConfigManager::GetGameSceneConfig(std::string_view gameCode) const {
  auto row = AdGameCodeConfigs.find(gameCode);
  if (row != AdGameCodeConfigs.end()) return row->second;
  QnGameSceneConfig fallback;
  fallback.levelMaxPerRound = 1;
  fallback.levelMaxPerDay = -1;
  for (const DefaultPacing& pacing : kDefaultPacing) {
    if (pacing.gameCode != gameCode) continue;
    fallback.firstTimes = pacing.firstTimes;
    fallback.lockTimes = pacing.lockTimes;
    fallback.lockInterval = pacing.lockInterval;
  }
  return fallback;
}

// 0 stands both for no configuration and for a configuration without the limit; callers cannot
// tell them apart here.
std::int32_t EnterSDKConfigManager::GetDailyAdLimit() const {
  return _wtEnterSdkConfig ? _wtEnterSdkConfig->dailyAdLimit.value_or(0) : 0;
}

// Absent limits stay absent in the login's record, and the marquee is set only when the
// announcement part and its marquee are both present.
QnSDK::EntryConfig ToLoginEntryConfig(const QnEnterSdkConfig& config) {
  QnSDK::EntryConfig entry;
  entry.dailyAdLimit = config.dailyAdLimit;
  entry.userDailyAdNum = config.userDailyAdNum;
  if (config.announceConfig && config.announceConfig->marquee)
    entry.marquee =
        QnSDK::Marquee{config.announceConfig->marquee->content, config.announceConfig->marquee->interval};
  return entry;
}

}  // namespace reward
