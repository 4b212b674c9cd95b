/*
 * Sends coin requests to the device bridge and to the main server and turns the text replies into
 * typed actions. A bridge reply is split at its bars: the first part is the status, the second the
 * payload. ScoreInfoSys fills its static cache from such replies and passes balances on to its
 * listeners. The custom coins go to the server through Post and CodeZeroData instead, and end in a
 * single finish action that gets 0 on failure.
 */
#include "reward/core/coin_system.h"

#include <exception>
#include <memory>
#include <set>
#include <utility>

#include "bridge/callback_registry.h"
#include "bridge/platform_util.h"
#include "frame/net/net_utils.h"
#include "frame/ports.h"
#include "platform/core/log.h"
#include "platform/core/task.h"
#include "platform/text/culture.h"
#include "platform/text/number_format.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"
#include "reward/core/sdk_config.h"

namespace reward {

namespace {

// Turns a throwing GetInstance into a log line and null. The ScoreSysModel requests then return
// without sending anything, and neither of their actions runs.
bridge::PlatformUtil* Bridge() {
  try {
    return &bridge::PlatformUtil::GetInstance();
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("coin system: platform bridge unavailable: ") + e.what());
    return nullptr;
  }
}

enum class Status { success, failure, unknown };

// Failure and success are matched exactly; another text is logged and gives unknown, on which the
// callers stop without running an action.
Status StatusOf(const std::vector<std::string>& parts, std::string_view operation) {
  if (parts[0] == bridge::kFailureStatus) return Status::failure;
  if (parts[0] == bridge::kSuccessStatus) return Status::success;
  platform::Log::Warning("coin system: " + std::string(operation) + " reply with an unknown status ignored");
  return Status::unknown;
}

// The record of a success reply; a missing or unreadable payload is one log line and nothing.
template <class T>
std::optional<T> ReadRecord(const std::vector<std::string>& parts, std::string_view operation) {
  if (parts.size() >= 2) {
    // Only the second part is read as the record; further parts are ignored.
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
  // The actions are moved into the returned closure, so they live as long as the bridge keeps it
  // and do not depend on the caller's scope.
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
      // The status said success here, yet the caller has no record to work with, so this counts as
      // a failure for it.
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
    // Only a failure status leads to fail on this path. A success reply with an unreadable record
    // passes silently, whereas the same reply runs fail when a success action was given.
    return [fail = std::move(fail), operation](const std::string& reply) {
      if (StatusOf(bridge::SplitBars(reply), operation) == Status::failure && fail) fail();
    };
  }
  return RecordReply<CoinSysCreditsModel>(std::move(operation), std::move(success), std::move(fail));
}

// The current culture shapes the text, so the same amount may be written differently under another
// culture.
std::string DeviceNumber(double value) {
  return platform::text::FormatNumber(value, {}, platform::text::Culture::Current());
}

// The `data` object of a reply with code 0; nothing (and one log line unless refused) otherwise.
std::optional<platform::json::Value> CodeZeroData(const std::string& text, std::string_view what) {
  auto root = platform::json::Parse(text);
  if (!root || !root->is_object()) {
    platform::Log::Error("custom coins: " + std::string(what) + " reply is not a JSON object");
    return std::nullopt;
  }
  auto code = root->find("code");
  // The code must be a JSON integer: a text such as "0" or a fractional 0.0 counts as no status
  // code.
  if (code == root->end() || !code->is_number_integer()) {
    platform::Log::Error("custom coins: " + std::string(what) + " reply without a status code");
    return std::nullopt;
  }
  if (code->get<std::int64_t>() != 0) {
    platform::Log::Info("custom coins: " + std::string(what) + " refused, code " +
                        std::to_string(code->get<std::int64_t>()));
    return std::nullopt;
  }
  auto data = root->find("data");
  if (data == root->end() || !data->is_object()) {
    platform::Log::Error("custom coins: " + std::string(what) + " reply without a data object");
    return std::nullopt;
  }
  // Returns a copy, since the parsed root ends with this function.
  return *data;
}

// Gives nothing for a missing member and for a number sent as text, so "5" is not read as 5.
// Callers can thus tell an absent member from a real 0.
std::optional<double> NumberMember(const platform::json::Value& data, std::string_view key) {
  auto member = data.find(key);
  if (member == data.end() || !member->is_number()) return std::nullopt;
  return member->get<double>();
}

// Expects a callable finish, which both callers ensure by replacing an empty one. A missing host
// or a failed request ends in finish(0) here; once a reply arrives, onReply alone has to call
// finish.
void Post(std::string_view path, std::string_view what, std::function<void(const std::string&)> onReply,
          CustomCoinModel::Finish finish) {
  // The request runs as a task on this component, so without one it cannot be started.
  platform::Component* host = frame::ports::RequestHost();
  if (!host) {
    platform::Log::Error("custom coins: " + std::string(what) + " without a request host");
    finish(0);
    return;
  }
  auto onFail = [finish, what = std::string(what)](const std::string& error) {
    platform::Log::Info("custom coins: " + what + " failed: " + error);
    finish(0);
  };
  platform::StartTask(*host, frame::NetUtils::SendPostRequest(FrameConst::ServerHost() + std::string(path),
                                                              std::string(CustomCoinModel::kRequestBody),
                                                              std::move(onReply), std::move(onFail)));
}

}  // namespace

void ScoreSysModel::GetCoinConfigList(Success<std::vector<CoinSysConfig>> success, Fail fail) {
  bridge::PlatformUtil* platformUtil = Bridge();
  if (!platformUtil) return;
  // The list is kept whether or not the caller wants it.
  auto store = [success = std::move(success)](const std::vector<CoinSysConfig>& list) {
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

// The payload is handed on as plain text and not parsed as a record, which is why this request
// handles its reply itself instead of using RecordReply.
void ScoreSysModel::GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                           Success<std::string> success, Fail fail) {
  bridge::PlatformUtil* platformUtil = Bridge();
  if (!platformUtil) return;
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

// Neither this nor SubUserScore touches the ScoreInfoSys cache or its listeners; a caller that
// wants them to follow has to call UpdateScore with the new balance.
void ScoreSysModel::AddUserScore(const std::string& sysCode, const std::string& coinCode,
                                 const std::string& backup, double coinCount,
                                 Success<CoinSysCreditsModel> success, Fail fail) {
  if (bridge::PlatformUtil* platformUtil = Bridge())
    platformUtil->AddUserScore(sysCode, coinCode, backup, DeviceNumber(coinCount),
                               CreditsReply("add", std::move(success), std::move(fail)));
}

void ScoreSysModel::SubUserScore(const std::string& sysCode, const std::string& coinCode,
                                 const std::string& backup, double coinCount,
                                 Success<CoinSysCreditsModel> success, Fail fail) {
  if (bridge::PlatformUtil* platformUtil = Bridge())
    platformUtil->SubUserScore(sysCode, coinCode, backup, DeviceNumber(coinCount),
                               CreditsReply("subtract", std::move(success), std::move(fail)));
}

platform::Action<std::string, double> ScoreInfoSys::scoreSyncListener;
std::optional<std::vector<CoinSysConfig>> ScoreInfoSys::coinConfigArr;
std::map<std::string, CoinSysModel, std::less<>> ScoreInfoSys::coinModelDic;

// Requests already under way are not cancelled: a reply that comes after this fills the list or
// the balances again.
void ScoreInfoSys::Reset() {
  scoreSyncListener.Clear();
  coinConfigArr.reset();
  coinModelDic.clear();
}

void ScoreInfoSys::InitUserScoreInfo() {
  // Called for its side effect of filling coinConfigArr, so no actions are needed. The balance
  // requests below do not wait for the list.
  ScoreSysModel::GetCoinConfigList(nullptr, nullptr);
  UpdateUserAllScoreInfo();
}

void ScoreInfoSys::UpdateUserAllScoreInfo() {
  const std::vector<CoinCodes>& rows = SDKConfig::Instance().currencyConfig;
  if (rows.empty()) return;
  // One action for every row: each answer is filed under the code it carries.
  const ScoreSysModel::Success<CoinSysModel> shared = [](const CoinSysModel& model) {
    // Stored before the listeners run, so a listener that looks the code up gets the new balance.
    // The whole model is replaced, and two rows with the same code end in one entry holding the
    // later answer.
    coinModelDic.insert_or_assign(model.sysCode, model);
    scoreSyncListener.Invoke(model.sysCode, model.coin);
  };
  // No fail action is passed, so a failed request keeps the old entry, if there is one, and the
  // listeners hear nothing.
  for (const CoinCodes& row : rows) ScoreSysModel::GetUserCoinInfo(row.sysCode, shared, nullptr);
}

// Only coin changes; totalAdd and the balance text keep what the last reply gave. With a cached
// coin of 10, an amount of 25 makes it 25 and sends 25 to the listeners. A code that is not cached
// gets no entry, so a later lookup still finds nothing.
void ScoreInfoSys::UpdateScore(const std::string& sysCode, double coinAmount) {
  if (auto cached = coinModelDic.find(sysCode); cached != coinModelDic.end())
    cached->second.coin = coinAmount;
  scoreSyncListener.Invoke(sysCode, coinAmount);
}

// Returns a copy, so changing it does not change the cache. The result is empty until a balance
// reply carrying this code has arrived.
std::optional<CoinSysModel> ScoreInfoSys::GetUserScoreInfoBySysCode(std::string_view sysCode) {
  auto cached = coinModelDic.find(sysCode);
  if (cached == coinModelDic.end()) return std::nullopt;
  return cached->second;
}

void CustomCoinModel::ReqTotalCoin(Finish finish) {
  if (!finish) finish = [](double) {};
  auto onReply = [finish](const std::string& text) {
    const std::optional<platform::json::Value> data = CodeZeroData(text, "total");
    const std::optional<double> total = data ? NumberMember(*data, kTotalMember) : std::nullopt;
    // Checks data first because CodeZeroData has already logged the case where it is empty.
    if (data && !total) platform::Log::Error("custom coins: total reply without a total");
    if (!total) {
      finish(0);
      return;
    }
    const double rate = NumberMember(*data, kRateMember).value_or(0);
    // The rate is whole; a fractional one is cut as an integer read would.
    const auto wholeRate = static_cast<std::int64_t>(rate);
    // A rate of 2.7 is stored as 2; 0.5 is cut to 0 and, like a missing or negative rate, leaves
    // the mall's rate as it was.
    if (wholeRate > 0) {
      ports::CurrencyMall::SetGameCoinShowRate(static_cast<double>(wholeRate));
    }
    // The total is only handed to the caller and not stored in the mall, unlike in ReqAddCoin.
    finish(*total);
  };
  Post(kTotalCoinPath, "total", std::move(onReply), std::move(finish));
}

void CustomCoinModel::ReqAddCoin(Finish finish) {
  if (!finish) finish = [](double) {};
  auto onReply = [finish](const std::string& text) {
    const std::optional<platform::json::Value> data = CodeZeroData(text, "credit");
    const std::optional<double> added = data ? NumberMember(*data, kAddedMember) : std::nullopt;
    if (data && !added) platform::Log::Error("custom coins: credit reply without the credited amount");
    if (!added) {
      finish(0);
      return;
    }
    // The rate comes from the mall, not from this reply, so a rate set by an earlier ReqTotalCoin
    // can matter here.
    const double rate = ports::CurrencyMall::GameCoinShowRate();
    // The total is optional: without it the mall keeps its amount and the credit still counts. It
    // is stored unscaled and before finish runs, while the credit is scaled: addCoin 3 at a rate
    // of 100 gives finish 300.
    if (const std::optional<double> total = NumberMember(*data, kTotalMember))
      ports::CurrencyMall::SetGameCoin(*total);
    finish(*added * rate);
  };
  Post(kAddCoinPath, "credit", std::move(onReply), std::move(finish));
}

}  // namespace reward
