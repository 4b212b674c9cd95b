/*
 * Opens the points mall in two stages: ReqStar fetches the page into commonData, then NewUserStep
 * settles the new-user envelope. An envelope already held, or a withdrawal already marked as
 * ended, leads straight to the screen; otherwise the earlier withdrawals are queried, and only
 * when there are none is an envelope requested. The paths end in OpenScreen or Fail, so a caller
 * of Show gets a screen or a failure.
 */
#include "reward/extensions/malls/qn_points_mall_model.h"

#include <cmath>
#include <string>
#include <utility>

#include "frame/net/server_request.h"
#include "frame/ports.h"
#include "platform/core/log.h"
#include "platform/core/task.h"
#include "platform/data/stored.h"
#include "reward/cashout/qn_withdraw_utils.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/malls/mall_constants.h"
#include "reward/extensions/malls/mall_requests.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnPointsMallModel: ";
// The envelope's answer that means "no envelope for this player".
constexpr std::int32_t kNoEnvelopeCode = -1;

// A function-local static is built at first use, so the setting is not touched during static
// initialization.
platform::Stored<std::int32_t>& StoredShowTime() {
  static platform::Stored<std::int32_t> value{std::string(QnPointsMallModel::kShowTimeKey), 0};
  return value;
}
platform::Stored<std::int32_t>& StoredWithdrawn() {
  static platform::Stored<std::int32_t> value{std::string(QnPointsMallModel::kNewUserWithdrawnKey), 0};
  return value;
}

bool IsFinalTransfer(std::int32_t status) {
  return status == 2 || status == 3 || status == 4;
}

}  // namespace

void QnPointsMallModel::ReqStar(Action success, Action fail) {
  QnSDKCommon::ShowLoading();
  ReqAdRebateInfo([this, success = std::move(success),
                   fail = std::move(fail)](const std::optional<QnWithdrawPage>& page) {
    QnSDKCommon::HideLoading();
    if (!page) {
      if (fail) fail();
      return;
    }
    commonData = *page;
    if (success) success();
  });
}

void QnPointsMallModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  // A refusal by BeginShow ends the opening before any request is sent.
  if (!BeginShow(ExtendsSceneType::PointsMall, std::move(newListener))) return;
  ReqStar([this] { NewUserStep(); }, [this] { Fail(); });
}

void QnPointsMallModel::Show(std::int32_t level) {
  SetGameLevel(level);
  Show(std::shared_ptr<SDKViewLifeListener>{});
}

void QnPointsMallModel::SetGameLevel(std::int32_t level) {
  UserScoreInfo::SetGameLevel(level);
}

void QnPointsMallModel::ReqAdRebateInfo(PageFinish finish) {
  // The score is updated before `finish` runs, so whatever the caller opens next already sees the
  // new balance.
  auto onPage = [finish](const QnWithdrawPage& page) {
    // Even a balance of 0 is the balance.
    UserScoreInfo::UpdateScore(page.coin);
    if (finish) finish(page);
  };
  auto onFail = [finish](std::int64_t code, const std::string& msg) {
    platform::Log::Info(std::string(kLogPrefix) + "page failed: " + std::to_string(code) + " " + msg);
    if (finish) finish(std::nullopt);
  };
  frame::ServerRequestOptions get;
  get.get = true;
  // `finish` is also called when the request cannot start; otherwise ReqStar would leave the
  // loading display up and its caller without an answer.
  if (!frame::StartRequest(
          frame::SendServerRequest<QnWithdrawPage>(
              FrameConst::ServerHost() + std::string(mall::kPointsPagePath), {}, onPage, onFail, get),
          kLogPrefix)) {
    if (finish) finish(std::nullopt);
  }
}

void QnPointsMallModel::Sign(SignSuccess success) {
  mall::RequestSign(mall::kPointsSignPath, kLogPrefix, std::move(success));
}

const QnWithdrawPage* QnPointsMallModel::Page() const {
  // Null until ReqStar has stored a page. The pointer leads into commonData, so the next
  // successful fetch makes it stale.
  return std::any_cast<QnWithdrawPage>(&commonData);
}

std::int32_t QnPointsMallModel::showTime() {
  return StoredShowTime().Get();
}

void QnPointsMallModel::SetShowTime(std::int32_t value) {
  StoredShowTime().Set(value);
}

std::int32_t QnPointsMallModel::NewUserWithdrawn() {
  return StoredWithdrawn().Get();
}

void QnPointsMallModel::NewUserStep() {
  // Either an envelope kept in memory or the stored mark of an ended withdrawal makes both further
  // requests needless.
  if (newUserAmount || StoredWithdrawn().Get() == 1) {
    OpenScreen();
    return;
  }
  cashout::QnWithdrawUtils::GetWithdrawRecord(
      QnWithdrawType::new_user_envelope,
      [this](const QnInvitationAdWithdrawRecord& record) { OnNewUserRecord(record); },
      // The caller waits for an answer: a failed query ends the opening.
      [this] { Fail(); });
}

void QnPointsMallModel::OnNewUserRecord(const QnInvitationAdWithdrawRecord& record) {
  // An existing withdrawal means the envelope has been used, so no new one is requested; only the
  // first entry is looked at.
  if (!record.beanList.empty()) {
    newUserRecord = record.beanList.front();
    // Only an ended transfer sets the lasting mark. With a state such as 0 or 1 the mark stays
    // unset, so a later opening can query the record again and pick up the changed state.
    if (IsFinalTransfer(newUserRecord->transferStatus)) StoredWithdrawn().Set(1);
    OpenScreen();
    return;
  }
  if (!ports::ReqNewUserEnvelope.IsSet()) {
    platform::Log::Warning(std::string(kLogPrefix) + "no envelope request");
    Fail();
    return;
  }
  // ReqStar has already hidden its own loading display, so this request raises another; OnEnvelope
  // and OnEnvelopeFail each take it down first.
  QnSDKCommon::ShowLoading();
  ports::ReqNewUserEnvelope([this](const QnNewUserAmount& amount) { OnEnvelope(amount); },
                            [this](std::int32_t code, const std::string&) { OnEnvelopeFail(code); });
}

void QnPointsMallModel::OnEnvelope(const QnNewUserAmount& amount) {
  QnSDKCommon::HideLoading();
  const std::optional<QnAdRebateCoinInfo>& info = UserScoreInfo::coinInfo;
  // Missing balance information becomes a rate of 0 and so takes the same way out as an unusable
  // rate.
  const double rate = info ? static_cast<double>(info->rate) : 0.0;
  if (!info || !(rate > 0) || !std::isfinite(rate)) {
    // Without a rate the envelope cannot be valued: the mall opens without it and asks again next
    // time.
    platform::Log::Warning(std::string(kLogPrefix) + "no balance rate to value the new-user envelope");
    OpenScreen();
    return;
  }
  // Only the cash is converted, the other values stay as received: 3000 at a rate of 10000 becomes
  // 0.3. Setting newUserAmount also makes later openings skip the envelope step.
  newUserAmount = amount;
  newUserAmount->cash = amount.cash / rate;
  OpenScreen();
}

void QnPointsMallModel::OnEnvelopeFail(std::int32_t code) {
  QnSDKCommon::HideLoading();
  // This code is an answer, not an error, so the mall opens without an envelope; other codes end
  // the opening.
  if (code == kNoEnvelopeCode) {
    OpenScreen();
    return;
  }
  Fail();
}

void QnPointsMallModel::OpenScreen() {
  sceneType = ExtendsSceneType::PointsMall;
  ShowView();
}

// The common end of a failed page fetch, record query or envelope request, and of a missing
// envelope port. Without a listener the opening just stops.
void QnPointsMallModel::Fail() {
  QnSDKCommon::HideLoading();
  if (listener) listener->OnFail(std::string(LoginConfig::kCommonDefault));
}

}  // namespace reward
