/*
 * Opens the phone lottery: Show asks the main server for the activity, Lazada adds a coupon
 * advertisement where one is wanted, and the finished data is stored in commonData before the view
 * opens. A missing advertisement does not stop the lottery; only a failed server request leads to
 * Fail. The counters and the activity's dates are stored values outside that path, except that
 * lazadaCount decides whether an advertisement is requested.
 */
#include "reward/extensions/malls/lottery/qn_lucky_draw_phone_model.h"

#include <optional>
#include <utility>

#include "bridge/platform_util.h"
#include "frame/net/net_utils.h"
#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "platform/data/json.h"
#include "platform/data/stored.h"
#include "reward/core/ad_rebate_model.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/malls/lottery/affiliate_ad_client.h"
#include "reward/extensions/malls/lottery/lottery_constants.h"

namespace reward {

namespace {

// One stored counter under "reward.luckyDraw.<name>".
#define BG_LUCKY_DRAW_COUNTER(Name, Setter)                \
  std::int32_t QnLuckyDrawPhoneModel::Name() {             \
    return Counter##Name().Get();                          \
  }                                                        \
  void QnLuckyDrawPhoneModel::Setter(std::int32_t value) { \
    Counter##Name().Set(value);                            \
  }

// The member's name becomes part of the storage key, keyCount being kept under
// "reward.luckyDraw.keyCount", so renaming one loses its saved value. The static is local to the
// function and so is built on first use.
#define BG_LUCKY_DRAW_STORE(Name, Default)                                           \
  platform::Stored<std::int32_t>& Counter##Name() {                                  \
    static platform::Stored<std::int32_t> value{"reward.luckyDraw." #Name, Default}; \
    return value;                                                                    \
  }

// Only keyCount and EveryDayDrawCount start above zero, at 1 and 15.
BG_LUCKY_DRAW_STORE(keyCount, 1)
BG_LUCKY_DRAW_STORE(phonekey, 0)
BG_LUCKY_DRAW_STORE(lazadakey, 0)
BG_LUCKY_DRAW_STORE(lazadaCount, 0)
BG_LUCKY_DRAW_STORE(signCount, 0)
BG_LUCKY_DRAW_STORE(EveryDayDrawCount, 15)
BG_LUCKY_DRAW_STORE(_Year, 0)
BG_LUCKY_DRAW_STORE(_Month, 0)
BG_LUCKY_DRAW_STORE(_Day, 0)
BG_LUCKY_DRAW_STORE(ActivityStartYear, 0)
BG_LUCKY_DRAW_STORE(ActivityStartMonth, 0)
BG_LUCKY_DRAW_STORE(ActivityStartDay, 0)
BG_LUCKY_DRAW_STORE(ActivityOverYear, 0)
BG_LUCKY_DRAW_STORE(ActivityOverMonth, 0)
BG_LUCKY_DRAW_STORE(ActivityOverDay, 0)

// The coupon switch of the activity's configuration: present and 1.
bool WantsCoupon(const std::string& config) {
  platform::json::Parsed<platform::json::Value> parsed = platform::json::Parse(config);
  // A configuration that is not JSON, or not an object, counts as the switch being off.
  if (!parsed || !parsed->is_object()) return false;
  auto it = parsed->find(std::string(lottery::kCouponSwitchKey));
  // The type is checked before the value is read, so the text "1", true and 1.0 all count as off.
  return it != parsed->end() && it->is_number_integer() && it->get<std::int64_t>() == 1;
}

bool HasAdId(const std::optional<std::string>& id) {
  return id && !id->empty() && *id != LoginConfig::kCommonDefault;
}

std::string Body() {
  platform::json::Value inner = platform::json::Value::object();
  inner[std::string(AdRebateModel::kGameCodeKey)] = std::string(lottery::kGameCode);
  platform::json::Value body = platform::json::Value::object();
  body[std::string(AdRebateModel::kEnvelopeDataKey)] = std::move(inner);
  return body.dump();
}

}  // namespace

// These define class members, which the language does not allow inside the unnamed namespace
// above, where their stores are.
BG_LUCKY_DRAW_COUNTER(keyCount, SetKeyCount)
BG_LUCKY_DRAW_COUNTER(phonekey, SetPhonekey)
BG_LUCKY_DRAW_COUNTER(lazadakey, SetLazadakey)
BG_LUCKY_DRAW_COUNTER(lazadaCount, SetLazadaCount)
BG_LUCKY_DRAW_COUNTER(signCount, SetSignCount)
BG_LUCKY_DRAW_COUNTER(EveryDayDrawCount, SetEveryDayDrawCount)
BG_LUCKY_DRAW_COUNTER(_Year, Set_Year)
BG_LUCKY_DRAW_COUNTER(_Month, Set_Month)
BG_LUCKY_DRAW_COUNTER(_Day, Set_Day)
BG_LUCKY_DRAW_COUNTER(ActivityStartYear, SetActivityStartYear)
BG_LUCKY_DRAW_COUNTER(ActivityStartMonth, SetActivityStartMonth)
BG_LUCKY_DRAW_COUNTER(ActivityStartDay, SetActivityStartDay)
BG_LUCKY_DRAW_COUNTER(ActivityOverYear, SetActivityOverYear)
BG_LUCKY_DRAW_COUNTER(ActivityOverMonth, SetActivityOverMonth)
BG_LUCKY_DRAW_COUNTER(ActivityOverDay, SetActivityOverDay)

#undef BG_LUCKY_DRAW_COUNTER
#undef BG_LUCKY_DRAW_STORE

void QnLuckyDrawPhoneModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  // When BeginShow refuses, no request is sent and neither callback runs.
  if (!BeginShow(ExtendsSceneType::LuckyDrawPhone, std::move(newListener))) return;
  ReqStar([this] { ShowView(); }, [this] { Fail(); });
}

// The loading display goes up first and is taken down on success, on a failed reply and when the
// request cannot start. On success that happens only after `success` has run, so the display
// covers the wait for the advertisement too.
void QnLuckyDrawPhoneModel::ReqStar(Action success, Action fail) {
  QnSDKCommon::ShowLoading();
  auto failed = [fail](const std::string& line) {
    QnSDKCommon::HideLoading();
    platform::Log::Info(std::string(kLogPrefix) + line);
    if (fail) fail();
  };
  frame::ReplySuccess<LuckyDrawData> onData = [this, success](const LuckyDrawData& reply) {
    // The reply is copied into the callback because the advertisement may arrive long after this
    // function has returned; `mutable` lets the copy be moved into commonData.
    Lazada(WantsCoupon(reply.config), [this, success, data = reply](const LazadaBean& bean) mutable {
      data.lazadaBean = bean;
      // Stored before `success` runs, since the view opened there may read it through Data.
      commonData = std::move(data);
      if (success) success();
      QnSDKCommon::HideLoading();
    });
  };
  frame::ReplyFail onFail = [failed](std::int64_t code, const std::string& msg) {
    failed(code == frame::kNoReplyCode ? frame::NetUtils::LoggedText(msg) : msg);
  };
  if (!frame::StartRequest(frame::SendServerRequest<LuckyDrawData>(
                               FrameConst::ServerHost() + std::string(lottery::kLotteryPath), Body(),
                               std::move(onData), std::move(onFail)),
                           kLogPrefix)) {
    // No task runs in this case, so the display is taken down and the failure reported from here.
    QnSDKCommon::HideLoading();
    if (fail) fail();
  }
}

void QnLuckyDrawPhoneModel::Lazada(bool isShowLazada, std::function<void(const LazadaBean&)> finish) {
  if (!finish) finish = [](const LazadaBean&) {};
  const std::optional<std::string> adId = bridge::PlatformUtil::GetInstance().GetAdId();
  // Answers at once, without a request, when the coupon is switched off, the device gives no
  // usable advertising id, or lazadaCount has reached 1.
  if (!isShowLazada || !HasAdId(adId) || lazadaCount() >= 1) {
    finish(LazadaBean{});
    return;
  }
  // Without login data the country is empty; it then stays in the query as an empty value and is
  // left out of the signature.
  const std::string country =
      FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.countryCode : std::string();
  AffiliateAdClient::RatRequest(*adId, country, [finish = std::move(finish)](const LazadaBean& found) {
    // The answer is constant, so the links are extended on a copy.
    LazadaBean bean = found;
    if (bean.show) {
      const std::optional<std::string> macro =
          bridge::PlatformUtil::GetInstance().GetLazadaMacro(bean.token, bean.eventId);
      if (macro) {
        // The macro is appended to all four links as it is, with no separator added, so it must
        // bring its own.
        for (std::string* link :
             {&bean.impressionTrackingUrl, &bean.deeplink, &bean.clickUrl, &bean.clickTrackingUrl})
          *link += *macro;
      } else {
        platform::Log::Warning(std::string(kLogPrefix) + "no tracking macro; the coupon's links stay plain");
      }
      // Comes after the macro is appended, so the ping carries the token and event id; without a
      // macro the plain link is pinged.
      frame::NetUtils::PingUrl(bean.impressionTrackingUrl);
    }
    finish(bean);
  });
}

const LuckyDrawData* QnLuckyDrawPhoneModel::Data() const {
  // The pointer form of any_cast gives null instead of throwing while nothing, or another type, is
  // stored, so callers must check the result.
  return std::any_cast<LuckyDrawData>(&commonData);
}

void QnLuckyDrawPhoneModel::Fail() {
  if (listener) listener->OnFail(std::string(LoginConfig::kCommonDefault));
}

}  // namespace reward
