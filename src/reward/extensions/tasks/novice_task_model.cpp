/*
 * Runs the new-user envelope as a chain of server calls: Show checks that the scene may open,
 * ReqStar fetches the offer, and OnOffer withholds it, opens it at once or first has ReqCoin
 * credit the coins. Open then stores the offer in commonData and shows the view. The result goes
 * back through the callbacks that ReqStar stored, and failed requests are also reported.
 */
#include "reward/extensions/tasks/novice_task_model.h"

#include <any>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "bridge/platform_util.h"
#include "frame/net/server_request.h"
#include "frame/ports.h"
#include "platform/core/log.h"
#include "platform/core/task.h"
#include "platform/data/json.h"
#include "platform/text/number_format.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/user_score_info.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "NoviceTaskModel: ";

// A number, or a text that is one finite decimal number and nothing else ("nan" and "inf" read as
// numbers but value nothing).
std::optional<double> CashOf(const platform::json::Value& cash) {
  if (cash.is_number()) return cash.get<double>();
  if (!cash.is_string()) return std::nullopt;
  const std::string& text = cash.get_ref<const std::string&>();
  double value = 0;
  // from_chars accepts no leading blank or plus sign and ignores the locale; the end check below
  // then refuses leftovers. "0.30" gives 0.3, while "5 coins" stops after the 5 and gives nothing.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Data that is no object, an absent key and an unreadable value all give nothing, so the caller
// needs a single test.
std::optional<double> MemberNumber(const platform::json::Value& data, std::string_view key) {
  if (!data.is_object()) return std::nullopt;
  auto it = data.find(std::string(key));
  return it == data.end() ? std::nullopt : CashOf(*it);
}

void ReportFailure(const std::string& code, const std::string& msg) {
  SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_page_show_fail,
                           bridge::TextMap{{std::string(NoviceTaskModel::kCodeKey), code},
                                           {std::string(NoviceTaskModel::kMessageKey), msg}});
}

}  // namespace

void NoviceTaskModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  // A refusal goes to the new listener only; the stored listener and sceneType are left as they
  // were.
  if (!QnSDKExtends::SceneEntrance(ExtendsSceneType::NoviceTask) ||
      ViewIsShow(ExtendsSceneType::NoviceTaskReward)) {
    if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
    return;
  }
  listener = std::move(newListener);
  sceneType = ExtendsSceneType::NoviceTaskReward;
  ReqStar({}, ListenerFail());
}

void NoviceTaskModel::ShowWithLoading(std::shared_ptr<SDKViewLifeListener> newListener) {
  // Set before Show, because ReqStar reads the flag while Show runs. It then stays for later
  // calls, a plain Show and ReqCoin included, until something changes it.
  isLoading = true;
  Show(std::move(newListener));
}

void NoviceTaskModel::ShowWithoutLoading(std::shared_ptr<SDKViewLifeListener> newListener) {
  isLoading = false;
  Show(std::move(newListener));
}

void NoviceTaskModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  // Copied once, so that the hide matches the show even if isLoading changes while the request is
  // under way.
  const bool loading = isLoading;
  if (loading) ShowLoading();
  ReqNewUserEnvelope(
      [this, loading](const QnNewUserAmount& offer) {
        // Hidden before OnOffer runs, because a coin offer makes ReqCoin show the overlay again
        // for its own request.
        if (loading) HideLoading();
        OnOffer(offer);
      },
      [this, loading](std::int32_t code, const std::string& msg) {
        if (loading) HideLoading();
        ReqFailCallback();
        ReportFailure(std::to_string(code), msg);
      });
}

bool NoviceTaskModel::IsWithheld(const QnNewUserAmount& offer, float e) {
  // An eCPM that is zero, negative or not a number never withholds the offer; writing the test as
  // a negation is what catches the last case.
  if (!(e > 0) || !offer.ecpmItems) return false;
  const double ecpm = e;
  for (const QnNewUserEcpmItem& band : *offer.ecpmItems) {
    // A band includes its lower bound but not its upper one, and a negative maxECPM means no upper
    // bound. With a refusing band from 10 to 20, an eCPM of 10 is withheld and 20 is not. One
    // refusing band is enough, even if another band that contains the eCPM allows the offer.
    const bool inside = band.minECPM <= ecpm && (ecpm < band.maxECPM || band.maxECPM < 0);
    if (inside && band.canTake == 0) return true;
  }
  return false;
}

void NoviceTaskModel::OnOffer(QnNewUserAmount offer) {
  const float e = bridge::PlatformUtil::GetInstance().GetFirstAdEcpm();
  if (IsWithheld(offer, e)) {
    const std::string text = platform::text::FormatNumber(e, "0.00");
    platform::Log::Info(std::string(kLogPrefix) + "withheld at eCPM " + text);
    ReqFailCallback();
    SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_page_hide,
                             bridge::TextMap{{std::string(kEcpmKey), text}});
    return;
  }
  // Reward type 1 opens with the cash the offer named; every other type has to be credited first.
  if (offer.rewardType == 1) {
    Open(offer);
    return;
  }
  ReqCoin([this, offer](double added) mutable {
    // A zero credit and the -1 of a failed request both miss this test, so the view does not open
    // without coins.
    if (added > 0) {
      // The offer now carries the amount really credited; the lambda is mutable so that it can
      // write to its own copy.
      offer.cash = added;
      Open(offer);
      return;
    }
    ReportFailure(std::string(kNoCoinMarker), std::string(kNoCoinMessage));
    ReqFailCallback();
  });
}

void NoviceTaskModel::Open(const QnNewUserAmount& offer) {
  // Stored before ShowView, because the view reads the offer back from commonData.
  commonData = offer;
  ShowView();
  ReqSuccessCallback();
}

bool NoviceTaskModel::ShowBox() {
  // The pointer form of any_cast gives null instead of throwing when commonData is empty or holds
  // another type.
  if (!std::any_cast<QnNewUserAmount>(&commonData) || ViewIsShow(ExtendsSceneType::NoviceTask)) return false;
  SDKUIManager::Instance().ShowView(ExtendsSceneType::NoviceTask);
  return true;
}

void NoviceTaskModel::ReqCoin(CoinFinish finish) {
  // An empty callback becomes a no-op, so the paths below can call finish without testing it.
  if (!finish) finish = [](double) {};
  const bool loading = isLoading;
  if (loading) ShowLoading();
  // The common end of every failure: hide the overlay if this request showed it, log, report, then
  // finish(-1). The reply handlers capture it by copy, so it can still be called here after they
  // are moved into the request.
  auto failed = [finish, loading](const std::string& code, const std::string& msg) {
    if (loading) HideLoading();
    platform::Log::Info(std::string(kLogPrefix) + "coin credit failed: " + code + " " + msg);
    ReportFailure(code, msg);
    finish(-1);
  };
  auto onData = [finish, loading, failed](const platform::json::Value& data) {
    const std::optional<double> added = MemberNumber(data, novice::kAddedKey);
    const std::optional<double> balance = MemberNumber(data, novice::kBalanceKey);
    // Both amounts must be readable before either is used: a reply with addCoin but no coin counts
    // as failed and leaves the local score alone.
    if (!added || !balance) {
      failed(std::to_string(kUnreadableCode), "the coin reply has no readable amounts");
      return;
    }
    if (loading) HideLoading();
    // The balance is the total after the credit, so it is passed on whole and not added up here.
    // With addCoin 50 and coin 350, UpdateScore gets 350 and finish gets 50.
    if (*added > 0) UserScoreInfo::UpdateScore(*balance);
    finish(*added);
  };
  auto onFail = [failed](std::int64_t code, const std::string& msg) {
    if (code == frame::kNoReplyCode) {
      failed(std::string(kNoReplyMarker), msg);
    } else if (code == frame::kUnreadableReplyCode) {
      failed(std::to_string(kUnreadableCode), msg);
    } else {
      failed(std::to_string(code), msg);
    }
  };
  if (!frame::StartRequest(frame::SendServerRequest<platform::json::Value>(
                               FrameConst::ServerHost() + std::string(kCoinPath), std::string(kRequestBody),
                               std::move(onData), std::move(onFail)),
                           kLogPrefix)) {
    // A request that could not start must still end in finish, or the caller would wait with the
    // overlay up.
    failed(std::string(kNoReplyMarker), "no request host");
  }
}

// Shows no overlay and sends no report; ReqStar adds both around it. Either callback may be empty
// and is then skipped.
void NoviceTaskModel::ReqNewUserEnvelope(EnvelopeSuccess success, EnvelopeFail fail) {
  auto failWith = [fail](std::int32_t code, const std::string& msg) {
    if (fail) fail(code, msg);
  };
  auto onData = [success, failWith](const platform::json::Value& data) {
    std::optional<double> cash;
    if (data.is_object()) {
      auto it = data.find("cash");
      if (it != data.end()) cash = CashOf(*it);
    }
    if (!cash) {
      platform::Log::Warning(std::string(kLogPrefix) + "the offer has no readable cash");
      failWith(kUnreadableCode, std::string(LoginConfig::kCommonDefault));
      return;
    }
    // The reply is const and its cash may be a text, so a copy receives the parsed number before
    // the conversion: "0.30" reaches QnNewUserAmount as 0.3.
    platform::json::Value fixed = data;
    fixed["cash"] = *cash;
    QnNewUserAmount amount;
    platform::json::FromValue(fixed, amount);
    if (success) success(amount);
  };
  auto onFail = [failWith](std::int64_t code, const std::string& msg) {
    if (code == frame::kNoReplyCode) {
      platform::Log::Info(std::string(kLogPrefix) + "no reply: " + msg);
      failWith(kNoReplyCode, msg);
    } else if (code == frame::kUnreadableReplyCode) {
      // The detailed message stays in the log; the caller gets the same code and default text as
      // for a reply without readable cash.
      platform::Log::Warning(std::string(kLogPrefix) + "unusable reply: " + msg);
      failWith(kUnreadableCode, std::string(LoginConfig::kCommonDefault));
    } else {
      platform::Log::Info(std::string(kLogPrefix) + "refused " + std::to_string(code) + ": " + msg);
      failWith(static_cast<std::int32_t>(code), msg);
    }
  };
  if (!frame::StartRequest(frame::SendServerRequest<platform::json::Value>(
                               FrameConst::ServerHost() + std::string(kEnvelopePath),
                               std::string(kRequestBody), std::move(onData), std::move(onFail)),
                           kLogPrefix)) {
    failWith(kNoReplyCode, "no request host");
  }
}

}  // namespace reward
