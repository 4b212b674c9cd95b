/*
 * Keeps the last bonus-pool record in memory and raises balanceChanged when a record or a new
 * balance comes in, while the task counters and the game level live in stored settings.
 * InitUserScoreInfo starts the pool request whose answer fills coinInfo; later UpdateScore calls
 * edit that record, so GetTotalBonus follows them. Counter maps a task type to its stored value,
 * and TaskTypeFromText lets the text overloads share the same path.
 */
#include "reward/core/user_score_info.h"

#include <utility>

#include "bridge/platform_util.h"
#include "platform/core/process_state.h"
#include "platform/data/stored.h"
#include "reward/core/coin_system.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"

namespace reward {

namespace {

using TaskType = UserScoreInfo::NewcomerWelfareTaskType;

platform::Stored<std::int32_t> gameLevelCounter{std::string(UserScoreInfo::kGameLevelCounterKey), 0};
platform::Stored<std::int32_t> installCounter{std::string(UserScoreInfo::kInstallCounterKey), 0};
platform::Stored<std::int32_t> adNumCounter{std::string(UserScoreInfo::kAdNumCounterKey), 0};
platform::Stored<std::int32_t> inviteCounter{std::string(UserScoreInfo::kInviteCounterKey), 0};
platform::Stored<std::int32_t> gameLevel{std::string(UserScoreInfo::kGameLevelKey), 0};

// The pointer refers to one of the static counters above and must not be deleted. A number cast to
// the enumeration from outside its values gives null, so callers test the result before using it.
platform::Stored<std::int32_t>* Counter(TaskType taskType) {
  switch (taskType) {
    case TaskType::game_level:
      return &gameLevelCounter;
    case TaskType::install:
      return &installCounter;
    case TaskType::ad_num:
      return &adNumCounter;
    case TaskType::invite:
      return &inviteCounter;
  }
  return nullptr;
}

// Yesterday's part counts only while take is 0: with 3 today and 2 yesterday the total is 5, and
// once take is 1 it is 3.
double TotalBonusOf(const QnAdRebateCoinInfo& info) {
  return info.todayBonus + (info.take == 0 ? info.yesterdayBonus : 0.0);
}

// One action for every login, as the bonus pool and the entry configuration may hold it while a
// request is in flight.
void OnBonusPool(const QnAdRebateCoinInfo& record) {
  // The record is stored before the handlers run, so a handler that calls GetTotalBonus already
  // sees the new figures.
  UserScoreInfo::coinInfo = record;
  UserScoreInfo::balanceChanged.Invoke(record.coin, TotalBonusOf(record));
}

void OnCustomCoinTotal(double total) {
  // A total of 0 or less keeps the stored balance.
  if (total <= 0) return;
  ports::CurrencyMall::SetGameCoin(total);
}

void OnEntryConfig(const std::optional<QnEnterSdkConfig>& config) {
  if (!config || config->needCustomCoin != 1) return;
  CustomCoinModel::ReqTotalCoin(OnCustomCoinTotal);
}

}  // namespace

platform::Action<double, double> UserScoreInfo::balanceChanged;
std::optional<QnAdRebateCoinInfo> UserScoreInfo::coinInfo;

namespace {
// Plain static fields, which callers may fill before any other use: forgotten at every reset.
const bool kForgetsScore = [] {
  // The registration runs while this constant is initialised. It stands below the definitions of
  // coinInfo and balanceChanged because objects in one source file are initialised in the order
  // they are defined.
  platform::ProcessState::OnEveryReset(&UserScoreInfo::coinInfo, [] { UserScoreInfo::Reset(); });
  return true;
}();
}  // namespace

// The stored counters and the game level are left as they are; only the in-memory state goes.
void UserScoreInfo::Reset() {
  coinInfo.reset();
  balanceChanged.Clear();
}

void UserScoreInfo::InitUserScoreInfo() {
  // Any value but 0 loads the balance, not only 1.
  if (!FrameConst::loginInfo || FrameConst::loginInfo->configDto.gameScenesMap.Balance == 0) return;
  // The three requests start without waiting for each other.
  ports::ReqBonusPool(OnBonusPool);
  using Mall = ports::CurrencyMall;
  // Adding 0 keeps the amount, so this sets the balance to its present value, and only when one is
  // already set.
  if (Mall::GameCoin.IsSet()) Mall::SetGameCoin(Mall::GameCoin() + 0);
  EnterSDKConfigManager::Instance().GetConfig(OnEntryConfig);
}

// Without a record the new balance goes to the handlers with a total of 0 and is not kept here; no
// record is made for it.
void UserScoreInfo::UpdateScore(double balance) {
  double total = 0;
  if (coinInfo) {
    coinInfo->coin = balance;
    total = TotalBonusOf(*coinInfo);
  }
  balanceChanged.Invoke(balance, total);
}

// The bonus replaces today's part only. With a bonus of 4 and an untaken 2 from yesterday the
// handlers get 6; without a record they get the plain 4.
void UserScoreInfo::UpdateScore(double balance, double bonus) {
  double total = bonus;
  if (coinInfo) {
    coinInfo->coin = balance;
    coinInfo->todayBonus = bonus;
    total = TotalBonusOf(*coinInfo);
  }
  balanceChanged.Invoke(balance, total);
}

double UserScoreInfo::GetTotalBonus() {
  return coinInfo ? TotalBonusOf(*coinInfo) : 0.0;
}

// The counter is raised before the port is told, and the port receives the increment, not the new
// sum.
void UserScoreInfo::AddNewcomerWelfareData(NewcomerWelfareTaskType taskType, std::int32_t count) {
  if (ports::NewcomerWelfareGuide() != 1) return;
  platform::Stored<std::int32_t>* counter = Counter(taskType);
  if (!counter) return;
  counter->Set(counter->Get() + count);
  ports::NewcomerWelfareData(taskType, count);
}

// Overwrites the counter without the guide check and without telling the port, unlike
// AddNewcomerWelfareData.
std::int32_t UserScoreInfo::SetNewcomerWelfareData(NewcomerWelfareTaskType taskType, std::int32_t count) {
  platform::Stored<std::int32_t>* counter = Counter(taskType);
  if (!counter) return 0;
  counter->Set(count);
  return count;
}

std::int32_t UserScoreInfo::SetNewcomerWelfareData(std::string_view taskType, std::int32_t count) {
  const auto type = TaskTypeFromText(taskType);
  return type ? SetNewcomerWelfareData(*type, count) : 0;
}

std::int32_t UserScoreInfo::GetNewcomerWelfareData(NewcomerWelfareTaskType taskType) {
  const platform::Stored<std::int32_t>* counter = Counter(taskType);
  return counter ? counter->Get() : 0;
}

std::int32_t UserScoreInfo::GetNewcomerWelfareData(std::string_view taskType) {
  const auto type = TaskTypeFromText(taskType);
  return type ? GetNewcomerWelfareData(*type) : 0;
}

// Compares a fresh total with the stored one: 5 installed against 3 stored adds 2. A lower total
// changes nothing. If the guide check in AddNewcomerWelfareData refuses, the counter stays put and
// the next call finds the same difference again.
void UserScoreInfo::CheckInstalledCount() {
  const std::optional<std::vector<Offer>> offers = ports::OfferWallOffers();
  if (!offers) return;
  std::int32_t installed = 0;
  for (const Offer& offer : *offers) {
    // An offer with a non-zero invitedType counts at once; the bridge is asked only about the
    // others.
    if (offer.invitedType != 0 || bridge::PlatformUtil::GetInstance().IsInstalled(offer.pkgName)) ++installed;
  }
  const std::int32_t added = installed - NewcomerWelfareInstall();
  if (added > 0) AddNewcomerWelfareData(NewcomerWelfareTaskType::install, added);
}

std::optional<std::string_view> UserScoreInfo::TaskTypeText(NewcomerWelfareTaskType taskType) {
  switch (taskType) {
    case TaskType::game_level:
      return "game_level";
    case TaskType::install:
      return "install";
    case TaskType::ad_num:
      return "ad_num";
    case TaskType::invite:
      return "invite";
  }
  return std::nullopt;
}

std::optional<UserScoreInfo::NewcomerWelfareTaskType> UserScoreInfo::TaskTypeFromText(std::string_view text) {
  for (TaskType type : {TaskType::game_level, TaskType::install, TaskType::ad_num, TaskType::invite}) {
    // The match is exact and case-sensitive, because it compares with the same text that
    // TaskTypeText writes.
    if (TaskTypeText(type) == text) return type;
  }
  return std::nullopt;
}

// This and the accessors below go straight to the stored values, past the guide check and the
// port.
std::int32_t UserScoreInfo::NewcomerWelfareGame_level() {
  return gameLevelCounter.Get();
}
void UserScoreInfo::SetNewcomerWelfareGame_level(std::int32_t value) {
  gameLevelCounter.Set(value);
}
std::int32_t UserScoreInfo::NewcomerWelfareInstall() {
  return installCounter.Get();
}
void UserScoreInfo::SetNewcomerWelfareInstall(std::int32_t value) {
  installCounter.Set(value);
}
std::int32_t UserScoreInfo::NewcomerWelfareAd_num() {
  return adNumCounter.Get();
}
void UserScoreInfo::SetNewcomerWelfareAd_num(std::int32_t value) {
  adNumCounter.Set(value);
}
std::int32_t UserScoreInfo::NewcomerWelfareInvite() {
  return inviteCounter.Get();
}
void UserScoreInfo::SetNewcomerWelfareInvite(std::int32_t value) {
  inviteCounter.Set(value);
}
// Stored under its own key, apart from the game_level task counter, so setting one leaves the
// other alone.
std::int32_t UserScoreInfo::GameLevel() {
  return gameLevel.Get();
}
void UserScoreInfo::SetGameLevel(std::int32_t value) {
  gameLevel.Set(value);
}

}  // namespace reward
