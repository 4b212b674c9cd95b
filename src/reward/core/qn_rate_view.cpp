/*
 * Asks the server whether the rating dialog may appear, checks the answer against local limits and
 * runs the dialog itself. ShowView sends the request, OnRateModel filters the reply and opens the
 * view, and the view's Start then counts the showing and fills in the texts. The two halves share
 * the static model and counters, so OnRateModel must have set them before Start runs. The rated
 * flag is stored only on confirming, not on closing.
 */
#include "reward/core/qn_rate_view.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "bridge/platform_util.h"
#include "frame/locale/language_manager.h"
#include "frame/net/server_request.h"
#include "frame/ports.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/task.h"
#include "platform/data/date_time.h"
#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/system/open_url.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/sdk_ui_manager.h"

namespace reward {

std::optional<QnRateModel> QnRateView::rateModel;
std::int32_t QnRateView::dayCount = 0;
std::int32_t QnRateView::totalCount = 0;

namespace {
// Without this the statics would carry one run's reply and counts past a process-state reset; the
// stored values are not touched here.
const bool kForgetsRateState = [] {
  platform::ProcessState::OnEveryReset(&QnRateView::rateModel, [] {
    QnRateView::rateModel.reset();
    QnRateView::dayCount = 0;
    QnRateView::totalCount = 0;
  });
  return true;
}();

platform::Stored<std::int32_t>& Rated() {
  static platform::Stored<std::int32_t> value{std::string(QnRateView::kRatedKey), -1};
  return value;
}
platform::Stored<std::int32_t>& DayMarker() {
  static platform::Stored<std::int32_t> value{std::string(QnRateView::kDayKey), -1};
  return value;
}
platform::Stored<std::int32_t>& StoredDayCount() {
  static platform::Stored<std::int32_t> value{std::string(QnRateView::kDayCountKey), 0};
  return value;
}
platform::Stored<std::int32_t>& StoredTotalCount() {
  static platform::Stored<std::int32_t> value{std::string(QnRateView::kTotalCountKey), 0};
  return value;
}

constexpr std::string_view kLogPrefix = "QnRateView: ";
}  // namespace

// The template name OnStartClick leads to OnStarTapped, which takes text, not to the method
// OnStartClick, which takes a number.
void QnRateView::Bind(platform::Binding<QnRateView>& b) {
  b.Field("btn_close", &QnRateView::btn_close)
      .Field("btn_ok", &QnRateView::btn_ok)
      .Field("img_stars", &QnRateView::img_stars)
      .Field("img_star", &QnRateView::img_star)
      .Field("img_star_grey", &QnRateView::img_star_grey)
      .Field("titleText", &QnRateView::titleText)
      .Field("contentText", &QnRateView::contentText)
      .Method("OnStartClick", &QnRateView::OnStarTapped)
      .Method("OnOKClick", &QnRateView::OnOKClick);
}
BG_REGISTER_COMPONENT(QnRateView);

// The loop reads unsigned bytes so that one above 127 prints as two hex digits; '-' (0x2D) becomes
// %2D.
std::string QnRateView::EscapeStoreId(std::string_view id) {
  std::string out;
  for (unsigned char c : id) {
    bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

void QnRateView::ShowView() {
  if (Rated().Get() == 1) {
    platform::Log::Info(std::string(kLogPrefix) + "already rated");
    return;
  }
  QnSDKCommon::ShowLoading();
  auto onFail = [](std::int64_t code, const std::string& msg) {
    QnSDKCommon::HideLoading();
    platform::Log::Info(std::string(kLogPrefix) + "request failed: " + std::to_string(code) + " " +
                        (code == frame::kNoReplyCode ? frame::NetUtils::LoggedText(msg) : msg));
  };
  // The loading sign went up before the request, so each way out has to take it down: the reply,
  // the failure and a false result here.
  if (!frame::StartRequest(
          frame::SendServerRequest<QnRateModel>(FrameConst::CommonServerHost() + std::string(kRatePath),
                                                std::string(kRateBody), &QnRateView::OnRateModel, onFail),
          kLogPrefix)) {
    QnSDKCommon::HideLoading();
  }
}

void QnRateView::OnRateModel(const QnRateModel& model) {
  QnSDKCommon::HideLoading();
  rateModel = model;
  if (model.status != 1) return;
  // An empty list admits every version. Entries are compared whole and as text: version 12 is
  // admitted by "11,12" but not by "112".
  if (!model.versionLimit.empty()) {
    std::string version = std::to_string(bridge::PlatformUtil::GetInstance().GetVersionCode());
    std::stringstream list(model.versionLimit);
    std::string entry;
    bool listed = false;
    while (std::getline(list, entry, ',')) listed = listed || entry == version;
    if (!listed) {
      platform::Log::Info(std::string(kLogPrefix) + "version " + version + " not listed");
      return;
    }
  }
  std::int32_t today = platform::DateTime::Now().DayOfYear();
  // A new day restarts the day count only; the total runs on.
  if (DayMarker().Get() != today) {
    DayMarker().Set(today);
    StoredDayCount().Set(0);
  }
  dayCount = StoredDayCount().Get();
  totalCount = StoredTotalCount().Get();
  platform::Log::Info(std::string(kLogPrefix) + "shown " + std::to_string(dayCount) + " today, " +
                      std::to_string(totalCount) + " in all");
  // -1 lifts a limit. With a day limit of 2, counts 0 and 1 pass and 2 is refused; a limit of 0
  // refuses every time.
  if ((model.totalLimit != -1 && totalCount >= model.totalLimit) ||
      (model.dayLimit != -1 && dayCount >= model.dayLimit)) {
    return;
  }
  SDKUIManager::Instance().ShowView(SceneCommonType::RateView, {}, -1);
}

void QnRateView::Awake() {
  platform::Ref<QnRateView> self(this);
  if (platform::Button* close = btn_close.Get()) {
    close->onClick.AddListener([self] {
      if (self) self->CloseView();
    });
  }
  if (platform::Button* ok = btn_ok.Get()) {
    ok->onClick.AddListener([self] {
      if (self) self->OnOKClick();
    });
  }
}

void QnRateView::Start() {
  // Counting happens here, not at the request, so a refused showing uses up nothing; OnRateModel
  // has loaded both counts from storage.
  ++dayCount;
  ++totalCount;
  StoredDayCount().Set(dayCount);
  StoredTotalCount().Set(totalCount);
  if (!rateModel) return;
  if (platform::Text* t = titleText.Get()) t->SetText(rateModel->title);
  if (platform::Text* t = contentText.Get()) t->SetText(rateModel->content);
}

// Stars below num are lit, so 3 lights indexes 0 to 2. As rateStar starts at 5, a first tap on 5
// leaves the images as they are.
void QnRateView::OnStartClick(std::int32_t num) {
  if (num == rateStar) return;
  rateStar = num;
  for (std::size_t i = 0; i < img_stars.size() && i < 5; ++i) {
    if (platform::Image* star = img_stars[i].Get()) {
      star->SetSprite(static_cast<std::int32_t>(i) < num ? img_star : img_star_grey);
    }
  }
}

void QnRateView::OnStarTapped(const std::string& num) {
  try {
    OnStartClick(std::stoi(num));
  } catch (const std::exception&) {
    platform::Log::Warning(std::string(kLogPrefix) + "star number '" + num + "' unreadable");
  }
}

void QnRateView::OnOKClick() {
  // Only 4 or 5 stars open the store page; a lower rating gets the toast alone. Either way the
  // dialog then counts as rated.
  if (rateStar > 3 && rateModel) {
    platform::UrlOpener::Open(std::string(kStoreLinkPrefix) + EscapeStoreId(rateModel->appleId));
  }
  QnToastView::Show(frame::LanguageManager::Ins().GetTextByKey(kToastKey), false, kToastSeconds);
  CloseView();
  Rated().Set(1);
}

void RateGuideModel::OpenRateGuide() {
  bridge::PlatformUtil::GetInstance().OpenRateGuide();
}

}  // namespace reward
