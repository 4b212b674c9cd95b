/*
 * Opens the question screen, supplies its texts and addresses, and enforces the daily limit on
 * support mails. The limit rests on four stored integers, a count and the year, month and day it
 * belongs to. CanSendMall brings them up to today before comparing, and StartSupportMail adds to
 * the count only after that check.
 */
#include "reward/extensions/malls/operations/qn_question_view_model.h"

#include <utility>

#include "bridge/platform_util.h"
#include "frame/locale/language_manager.h"
#include "platform/core/scene.h"
#include "platform/data/date_time.h"
#include "platform/data/stored.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/sdk_config.h"

namespace reward {

namespace {

using Value = platform::Stored<std::int32_t>;

// Built on first use and then shared by every getter and setter call; 0 is the value when nothing
// has been stored.
Value& Count() {
  static Value value{std::string(QnQuestionViewModel::kCountKey), 0};
  return value;
}
Value& Year() {
  static Value value{std::string(QnQuestionViewModel::kYearKey), 0};
  return value;
}
Value& Month() {
  static Value value{std::string(QnQuestionViewModel::kMonthKey), 0};
  return value;
}
Value& Day() {
  static Value value{std::string(QnQuestionViewModel::kDayKey), 0};
  return value;
}

std::string Text(std::string_view key) {
  return frame::LanguageManager::Ins().GetTextByKey(key);
}

std::string Key(std::string_view prefix, std::int32_t index, std::string_view suffix) {
  return std::string(prefix) + std::to_string(index) + std::string(suffix);
}

}  // namespace

std::int32_t QnQuestionViewModel::QuestionCount() {
  return Count().Get();
}
void QnQuestionViewModel::SetQuestionCount(std::int32_t value) {
  Count().Set(value);
}
std::int32_t QnQuestionViewModel::QuestionYear() {
  return Year().Get();
}
void QnQuestionViewModel::SetQuestionYear(std::int32_t value) {
  Year().Set(value);
}
std::int32_t QnQuestionViewModel::QuestionMonth() {
  return Month().Get();
}
void QnQuestionViewModel::SetQuestionMonth(std::int32_t value) {
  Month().Set(value);
}
std::int32_t QnQuestionViewModel::QuestionDay() {
  return Day().Get();
}
void QnQuestionViewModel::SetQuestionDay(std::int32_t value) {
  Day().Set(value);
}

void QnQuestionViewModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  // The question screens have no switch of their own: they follow the points mall's.
  if (!QnSDKExtends::SceneEntrance(ExtendsSceneType::PointsMall) || ViewIsShow(ExtendsSceneType::Question)) {
    if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
    return;
  }
  listener = std::move(newListener);
  sceneType = ExtendsSceneType::Question;
  ShowView();
}

bool QnQuestionViewModel::CanSendMall() {
  const platform::DateTime today = platform::DateTime::Now();
  // A stored day of 0 means no date was kept yet. All three parts must match, since the day number
  // alone comes round again each month.
  const bool sameDay = QuestionDay() != 0 && QuestionYear() == today.Year() &&
                       QuestionMonth() == today.Month() && QuestionDay() == today.Day();
  // This query also writes: on a new day it moves the stored date and clears the count. With 5
  // mails stored for day 31 and today being day 1, the count becomes 0 and the answer is true.
  if (!sameDay) {
    SetQuestionCount(0);
    SetQuestionYear(today.Year());
    SetQuestionMonth(today.Month());
    SetQuestionDay(today.Day());
  }
  return QuestionCount() < kDailyMails;
}

void QnQuestionViewModel::StartSupportMail(bool& guard, platform::Component& owner,
                                           const std::string& address) {
  // Comes before the count is raised, because it may reset a count left from another day. It also
  // comes before the guard: the fifth mail raises the count from 4 to 5, and a press right after
  // it gets the limit toast even while the guard is set.
  if (!CanSendMall()) {
    QnToastView::Show(Text(kLimitKey), false, kLimitToastSeconds);
    return;
  }
  if (guard) return;
  guard = true;
  // The owner must have a method bound under kResetMethod, as this call is what clears the guard
  // again.
  owner.Invoke(kResetMethod, kGuardSeconds);
  SetQuestionCount(QuestionCount() + 1);
  bridge::PlatformUtil::GetInstance().SendEmail(address, std::string(LoginConfig::kCommonDefault),
                                                Text(kBodyKey));
}

std::string QnQuestionViewModel::AnswerAddress(std::int32_t index) {
  const SupportMailConfig& mail = SDKConfig::Instance().supportMail;
  return index == kPayoutQuestion ? mail.payout : mail.help;
}

std::string QnQuestionViewModel::QuestionText(std::int32_t index) {
  // For index 2 the key is "qa_q2_title"; AnswerText builds "qa_q2_answer" the same way.
  return Text(Key(kQuestionPrefix, index, kQuestionSuffix));
}

std::string QnQuestionViewModel::AnswerText(std::int32_t index) {
  return Text(Key(kAnswerPrefix, index, kAnswerSuffix));
}

std::string QnQuestionViewModel::ContactAddress() {
  return SDKConfig::Instance().supportMail.contact;
}

}  // namespace reward
