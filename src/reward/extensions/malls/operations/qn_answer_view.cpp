#include "reward/extensions/malls/operations/qn_answer_view.h"

#include <string>

#include "platform/core/process_wide.h"
#include "platform/data/template.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "reward/extensions/malls/operations/qn_question_view_model.h"

namespace reward {

namespace {

void SetText(const platform::Ref<platform::Text>& target, const std::string& text) {
  if (platform::Text* t = target.Get()) t->SetText(text);
}

}  // namespace

void QnAnswerView::Bind(platform::Binding<QnAnswerView>& b) {
  b.Field("close", &QnAnswerView::close)
      .Field("sendMall", &QnAnswerView::sendMall)
      .Field("desText", &QnAnswerView::desText)
      .Field("questionText", &QnAnswerView::questionText)
      .Field("mailText", &QnAnswerView::mailText)
      .Method("ResetShow", &QnAnswerView::ResetShow);
}
BG_REGISTER_COMPONENT(QnAnswerView);

platform::Ref<QnAnswerView>& QnAnswerView::Instance() {
  static platform::ProcessWide<platform::Ref<QnAnswerView>> instance;
  return *instance;
}

// Set on creation, so that the caller that opened the screen can fill it at once.
void QnAnswerView::Awake() {
  Instance() = platform::Ref<QnAnswerView>(this);
}

void QnAnswerView::Start() {
  platform::WireClick(close, *this, [](QnAnswerView& v) { v.CloseView(); });
  platform::WireClick(sendMall, *this, &QnAnswerView::SendMall);
}

void QnAnswerView::Init(std::int32_t index) {
  questionIndex = index;
  SetText(questionText, QnQuestionViewModel::QuestionText(index));
  SetText(desText, QnQuestionViewModel::AnswerText(index));
  SetText(mailText, QnQuestionViewModel::AnswerAddress(index));
}

void QnAnswerView::SendMall() {
  QnQuestionViewModel::StartSupportMail(showingEmail, *this,
                                        QnQuestionViewModel::AnswerAddress(questionIndex));
}

void QnAnswerView::ResetShow() {
  showingEmail = false;
}

}  // namespace reward
