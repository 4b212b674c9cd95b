/*
 * Keeps a coin balance and two rates as text settings and asks the server for the mall page with
 * them. GameCoinRate divides the balance into the figure sent to the server, while
 * GameCoinShowRate multiplies it into the figure told to listeners. Show passes BeginShow, then
 * ReqStar fetches the page, replaces its amount and coin with values worked out here and leaves it
 * in commonData, from where Page and the screen read it.
 */
#include "reward/extensions/malls/qn_currency_mall_model.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "frame/net/server_request.h"
#include "frame/ports.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/task.h"
#include "platform/data/json.h"
#include "platform/data/stored.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/malls/mall_constants.h"
#include "reward/extensions/malls/mall_requests.h"

namespace reward {

platform::Action<double> QnCurrencyMallModel::scoreSyncListener;

namespace {

constexpr std::string_view kLogPrefix = "QnCurrencyMallModel: ";

// The initializer runs for its side effect: it registers a hook that empties the static listener
// list, so subscribers do not outlast a reset of the process state.
const bool kForgetsListener = [] {
  platform::ProcessState::OnEveryReset(&QnCurrencyMallModel::scoreSyncListener,
                                       [] { QnCurrencyMallModel::scoreSyncListener.Clear(); });
  return true;
}();

// The whole text has to be a number: "12.5" gives 12.5, while "", "12x" and " 12" give nothing,
// since from_chars neither skips leading blanks nor reports trailing characters as an error.
std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  // "inf" and "nan" read, but no JSON body carries them.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// The shortest text that reads back to the same number, whatever the culture.
std::string NumberText(double value) {
  // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
  // the error code needs no check.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  return std::string(buf, end);
}

double ReadStored(std::string_view key, std::string_view defaultText) {
  // An absent key yields the default text itself, which parses and so causes no warning.
  const std::string text = platform::Settings::Current().GetString(key, std::string(defaultText));
  if (std::optional<double> value = ParseNumber(text)) return *value;
  platform::Log::Warning(std::string(kLogPrefix) + "stored " + std::string(key) + " '" + text +
                         "' is not a number; reading " + std::string(defaultText));
  return ParseNumber(defaultText).value_or(0);
}

void WriteStored(std::string_view key, double value) {
  platform::Settings::Current().SetString(key, NumberText(value));
}

}  // namespace

double QnCurrencyMallModel::GameCoin() {
  return ReadStored(kGameCoinKey, kCoinDefault);
}

void QnCurrencyMallModel::SetGameCoin(double value) {
  WriteStored(kGameCoinKey, value);
  // Listeners get the displayed figure: 250 coins at a show rate of 2 are told as 500. The balance
  // is stored first, so a listener that calls GameCoin reads the new value.
  scoreSyncListener.Invoke(value * GameCoinShowRate());
}

double QnCurrencyMallModel::GameCoinRate() {
  return ReadStored(kGameCoinRateKey, kRateDefault);
}

void QnCurrencyMallModel::SetGameCoinRate(double value) {
  WriteStored(kGameCoinRateKey, value);
}

double QnCurrencyMallModel::GameCoinShowRate() {
  return ReadStored(kGameCoinShowRateKey, kRateDefault);
}

// Setting the show rate tells the listeners nothing; the next SetGameCoin gives them a figure
// worked out with it.
void QnCurrencyMallModel::SetGameCoinShowRate(double value) {
  WriteStored(kGameCoinShowRateKey, value);
}

std::int32_t QnCurrencyMallModel::GameLevel() {
  return UserScoreInfo::GameLevel();
}

void QnCurrencyMallModel::SetGameLevel(std::int32_t level) {
  UserScoreInfo::SetGameLevel(level);
}

double QnCurrencyMallModel::ValuedGameCoin() {
  const double rate = GameCoinRate();
  const double coin = GameCoin();
  // Written as a negation so that NaN is caught along with zero and negative rates. A balance of
  // 500 at rate 100 is valued at 5; at rate 0 it stays 500.
  if (!(rate > 0) || !std::isfinite(rate)) {
    platform::Log::Warning(std::string(kLogPrefix) + "coin rate " + NumberText(rate) +
                           " cannot value coins; using 1");
    return coin;
  }
  return coin / rate;
}

std::string QnCurrencyMallModel::RequestBody(double gameCoin, std::int32_t gameLevel) {
  platform::json::Value body = platform::json::Value::object();
  body[std::string(mall::kCoinKey)] = gameCoin;
  body[std::string(mall::kLevelKey)] = gameLevel;
  return platform::json::Write(body);
}

void QnCurrencyMallModel::ReqStar(Action success, Action fail) {
  QnSDKCommon::ShowLoading();
  // Valued once and captured, so the figure sent and the amount worked out from the answer agree
  // even if the balance changes while the request runs.
  const double gameCoin = ValuedGameCoin();
  ReqCustomWithdrawInfo(gameCoin, GameLevel(),
                        [this, gameCoin, success = std::move(success),
                         fail = std::move(fail)](const std::optional<QnWithdrawPage>& page) {
                          QnSDKCommon::HideLoading();
                          if (!page) {
                            if (fail) fail();
                            return;
                          }
                          QnWithdrawPage valued = *page;
                          // With a valued balance of 5 and a page exchange of 0.2, the amount
                          // becomes 1. The page arrives const, so the changes go into a copy.
                          valued.amount = gameCoin * page->exchange;
                          valued.coin = gameCoin;
                          commonData = std::move(valued);
                          if (success) success();
                        });
}

void QnCurrencyMallModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  // When BeginShow refuses, the opening ends here and no page is requested.
  if (!BeginShow(ExtendsSceneType::CurrencyMall, std::move(newListener))) return;
  ReqStar([this] { ShowView(); }, ListenerFail());
}

void QnCurrencyMallModel::Show(std::int32_t level) {
  // The level has to be stored before Show, because ReqStar reads it back for the request body.
  SetGameLevel(level);
  Show(std::shared_ptr<SDKViewLifeListener>{});
}

void QnCurrencyMallModel::SetGameInfo(std::int32_t level) {
  SetGameLevel(level);
}

// `finish` is told of a page, of a failed request and of one that could not start; the last two
// give nullopt. ReqStar relies on this to take the loading display down again.
void QnCurrencyMallModel::ReqCustomWithdrawInfo(double gameCoin, std::int32_t gameLevel, PageFinish finish) {
  auto onPage = [finish](const QnWithdrawPage& page) {
    if (finish) finish(page);
  };
  auto onFail = [finish](std::int64_t code, const std::string& msg) {
    platform::Log::Info(std::string(kLogPrefix) + "page failed: " + std::to_string(code) + " " + msg);
    if (finish) finish(std::nullopt);
  };
  if (!frame::StartRequest(frame::SendServerRequest<QnWithdrawPage>(
                               FrameConst::ServerHost() + std::string(mall::kCurrencyPagePath),
                               RequestBody(gameCoin, gameLevel), onPage, onFail),
                           kLogPrefix)) {
    if (finish) finish(std::nullopt);
  }
}

void QnCurrencyMallModel::Sign(SignSuccess success) {
  mall::RequestSign(mall::kCurrencySignPath, kLogPrefix, std::move(success));
}

const QnWithdrawPage* QnCurrencyMallModel::Page() const {
  // Null until a page is stored, or while commonData holds another type. The pointer leads into
  // commonData, so do not keep it across another ReqStar.
  return std::any_cast<QnWithdrawPage>(&commonData);
}

}  // namespace reward
