/*
 * Sends coin-system requests to the platform bridge and turns its bar-separated text replies into
 * typed callbacks. A request wraps the caller's success and fail in a reply handler, which splits
 * the text, checks the status in the first part and takes the payload from the second. Both
 * callbacks are optional and at most one of them runs per reply. Of the results, only the
 * configuration list is stored, in ScoreInfoSys; the others just go to the caller.
 */
#include "reward/core/score_sys_model.h"

#include <exception>
#include <optional>
#include <utility>

#include "bridge/callback_registry.h"
#include "bridge/platform_util.h"
#include "platform/core/log.h"
#include "platform/text/culture.h"
#include "platform/text/number_format.h"
#include "reward/core/score_info_sys.h"

namespace reward {

namespace {

// Turns an exception from the bridge into a log line and null. The requests test for null and
// return, in which case neither success nor fail runs.
bridge::PlatformUtil* Bridge() {
  try {
    return &bridge::PlatformUtil::GetInstance();
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("coin system: platform bridge unavailable: ") + e.what());
    return nullptr;
  }
}

// The unknown value is kept apart from failure so that a reply with an unexpected status is logged
// and dropped instead of running fail.
enum class Status { success, failure, unknown };

Status StatusOf(const std::vector<std::string>& parts, std::string_view operation) {
  if (parts[0] == bridge::kFailureStatus) return Status::failure;
  if (parts[0] == bridge::kSuccessStatus) return Status::success;
  platform::Log::Warning("coin system: " + std::string(operation) + " reply with an unknown status ignored");
  return Status::unknown;
}

// The record of a success reply; a missing or unreadable payload is one log line and nothing.
template <class T>
std::optional<T> ReadRecord(const std::vector<std::string>& parts, std::string_view operation) {
  // A reply may consist of the status alone, so the size is checked before parts[1] is read.
  if (parts.size() >= 2) {
    auto record = platform::json::Read<T>(parts[1]);
    if (record) return std::move(*record.value);
  }
  platform::Log::Error("coin system: " + std::string(operation) + " reply without a readable record");
  return std::nullopt;
}

// The common reply path: fail on failure, success with the record, fail when the record is unreadable.
template <class T>
bridge::TextAction RecordReply(std::string operation, ScoreSysModel::Success<T> success,
                               ScoreSysModel::Fail fail) {
  // The handler owns the operation name and both callbacks, so it stays valid after the request
  // function has returned.
  return [operation = std::move(operation), success = std::move(success),
          fail = std::move(fail)](const std::string& reply) {
    const std::vector<std::string> parts = bridge::SplitBars(reply);
    const Status status = StatusOf(parts, operation);
    if (status == Status::failure) {
      if (fail) fail();
      return;
    }
    if (status != Status::success) return;
    std::optional<T> record = ReadRecord<T>(parts, operation);
    if (!record) {
      if (fail) fail();
      return;
    }
    if (success) success(*record);
  };
}

bridge::TextAction CreditsReply(std::string operation, ScoreSysModel::Success<CoinSysCreditsModel> success,
                                ScoreSysModel::Fail fail) {
  // Without a success action the record is not read at all.
  if (!success) {
    // Here fail answers only to a failure status. A success reply with an unreadable payload
    // passes without notice, where RecordReply would log it and call fail.
    return [fail = std::move(fail), operation](const std::string& reply) {
      if (StatusOf(bridge::SplitBars(reply), operation) == Status::failure && fail) fail();
    };
  }
  return RecordReply<CoinSysCreditsModel>(std::move(operation), std::move(success), std::move(fail));
}

// Amounts cross the bridge as text formatted for the current culture, so the text for one value
// can depend on that culture.
std::string DeviceNumber(double value) {
  return platform::text::FormatNumber(value, {}, platform::text::Culture::Current());
}

}  // namespace

void ScoreSysModel::GetCoinConfigList(Success<std::vector<CoinSysConfig>> success, Fail fail) {
  bridge::PlatformUtil* platformUtil = Bridge();
  if (!platformUtil) return;
  // The list is kept whether or not the caller wants it.
  auto store = [success = std::move(success)](const std::vector<CoinSysConfig>& list) {
    ScoreInfoSys::FirstUse();
    // The list is assigned before success runs, so the caller's action can already read it from
    // coinConfigArr.
    ScoreInfoSys::coinConfigArr = list;
    if (success) success(list);
  };
  platformUtil->GetCoinConfigList(
      RecordReply<std::vector<CoinSysConfig>>("configuration list", std::move(store), std::move(fail)));
}

void ScoreSysModel::GetUserCoinInfo(const std::string& sysCode, Success<CoinSysModel> success, Fail fail) {
  if (bridge::PlatformUtil* platformUtil = Bridge())
    platformUtil->GetUserCoinInfo(sysCode,
                                  RecordReply<CoinSysModel>("balance", std::move(success), std::move(fail)));
}

void ScoreSysModel::GenerateCoinSysCode(const std::string& sysCode, Success<CoinSysConfig> success,
                                        Fail fail) {
  if (bridge::PlatformUtil* platformUtil = Bridge())
    platformUtil->GenerateCoinSysCode(
        sysCode, RecordReply<CoinSysConfig>("new system code", std::move(success), std::move(fail)));
}

void ScoreSysModel::GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                           Success<std::string> success, Fail fail) {
  bridge::PlatformUtil* platformUtil = Bridge();
  if (!platformUtil) return;
  // The payload is handed over as plain text without JSON parsing, hence a handler of its own
  // instead of RecordReply: a success status followed by "12.5" calls success with the string
  // "12.5". A reply without a second part counts as a failure.
  platformUtil->GetUserCoinInfoSysCode(
      sysCode, coinCode, [success = std::move(success), fail = std::move(fail)](const std::string& reply) {
        const std::vector<std::string> parts = bridge::SplitBars(reply);
        const Status status = StatusOf(parts, "balance by coin code");
        if (status == Status::failure) {
          if (fail) fail();
          return;
        }
        if (status != Status::success) return;
        if (parts.size() < 2) {
          platform::Log::Error("coin system: balance by coin code reply without a payload");
          if (fail) fail();
          return;
        }
        if (success) success(parts[1]);
      });
}

void ScoreSysModel::AddUserScore(const std::string& sysCode, const std::string& coinCode,
                                 const std::string& backup, double coinCount,
                                 Success<CoinSysCreditsModel> success, Fail fail) {
  // The balance cached in ScoreInfoSys is not changed by this request or its reply;
  // ScoreInfoSys::UpdateScore is a separate call.
  if (bridge::PlatformUtil* platformUtil = Bridge())
    platformUtil->AddUserScore(sysCode, coinCode, backup, DeviceNumber(coinCount),
                               CreditsReply("add", std::move(success), std::move(fail)));
}

void ScoreSysModel::SubUserScore(const std::string& sysCode, const std::string& coinCode,
                                 const std::string& backup, double coinCount,
                                 Success<CoinSysCreditsModel> success, Fail fail) {
  // The amount is sent as given, without negation; the choice of bridge call alone marks it as a
  // subtraction.
  if (bridge::PlatformUtil* platformUtil = Bridge())
    platformUtil->SubUserScore(sysCode, coinCode, backup, DeviceNumber(coinCount),
                               CreditsReply("subtract", std::move(success), std::move(fail)));
}

}  // namespace reward
