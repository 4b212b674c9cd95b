#pragma once
// The question screen's model, and the owner of the daily limit of support mails: five a local
// calendar day across every mail button of the question, answer and operations-centre screens. A
// mail is counted when the composer is asked to open; what the player does there is not known.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "reward/core/extends_view_model.h"

namespace platform {
class Component;
}  // namespace platform

namespace reward {

class QnQuestionViewModel : public extends::ViewModel<QnQuestionViewModel> {
 public:
  static constexpr std::string_view kCountKey = "reward.question.count";
  static constexpr std::string_view kYearKey = "reward.question.year";
  static constexpr std::string_view kMonthKey = "reward.question.month";
  static constexpr std::string_view kDayKey = "reward.question.day";
  static constexpr std::int32_t kDailyMails = 5;
  static constexpr float kGuardSeconds = 3;
  static constexpr float kLimitToastSeconds = 2;
  // Language keys: the limit toast, the mail body, and the question and answer texts (prefix,
  // question index, suffix).
  static constexpr std::string_view kLimitKey = "qa_mail_limit";
  static constexpr std::string_view kBodyKey = "qa_mail_body";
  static constexpr std::string_view kQuestionPrefix = "qa_q";
  static constexpr std::string_view kQuestionSuffix = "_title";
  static constexpr std::string_view kAnswerPrefix = "qa_q";
  static constexpr std::string_view kAnswerSuffix = "_answer";
  // The question whose answer names the payout address.
  static constexpr std::int32_t kPayoutQuestion = 4;
  // The method the guard's owner runs kGuardSeconds after a mail.
  static constexpr std::string_view kResetMethod = "ResetShow";

  QnQuestionViewModel() { sceneType = ExtendsSceneType::Question; }

  void ReqStar(Action, Action) override {}
  // Opens while the points mall's gate is on and the screen is not shown.
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;

  static std::int32_t QuestionCount();
  static void SetQuestionCount(std::int32_t value);
  static std::int32_t QuestionYear();
  static void SetQuestionYear(std::int32_t value);
  static std::int32_t QuestionMonth();
  static void SetQuestionMonth(std::int32_t value);
  static std::int32_t QuestionDay();
  static void SetQuestionDay(std::int32_t value);

  // Whether one more mail may be started today. Any stored date but today's (or none) starts
  // today's count at 0. Never counts.
  static bool CanSendMall();
  // A mail button's press: the limit toast once the day's mails are used up; nothing while
  // `guard` is set; otherwise sets it, has `owner` run its ResetShow kGuardSeconds later, counts
  // the mail and asks the device's composer for it.
  static void StartSupportMail(bool& guard, platform::Component& owner, const std::string& address);

  // The support address that answers question `index`, and the texts of a question and its answer.
  static std::string AnswerAddress(std::int32_t index);
  static std::string QuestionText(std::int32_t index);
  static std::string AnswerText(std::int32_t index);
  // The address of the player's own question.
  static std::string ContactAddress();
};

}  // namespace reward
