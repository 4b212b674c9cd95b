#include "reward/extensions/malls/operations/qn_op_qa_view.h"

#include <array>
#include <string>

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

void QnOPQAView::Bind(platform::Binding<QnOPQAView>& b) {
  b.Field("q0", &QnOPQAView::q0)
      .Field("q1", &QnOPQAView::q1)
      .Field("q2", &QnOPQAView::q2)
      .Field("q3", &QnOPQAView::q3)
      .Field("q4", &QnOPQAView::q4)
      .Field("q5", &QnOPQAView::q5)
      .Field("AnswerObj", &QnOPQAView::AnswerObj)
      .Field("sendMall", &QnOPQAView::sendMall)
      .Field("close", &QnOPQAView::close)
      .Field("desText", &QnOPQAView::desText)
      .Field("questionText", &QnOPQAView::questionText)
      .Field("mailText", &QnOPQAView::mailText)
      .Method("ResetShow", &QnOPQAView::ResetShow);
}
BG_REGISTER_COMPONENT(QnOPQAView);

// Wired on creation: the tab may be made hidden and first shown later.
void QnOPQAView::Awake() {
  AnswerStart();
  const std::array buttons{&q0, &q1, &q2, &q3, &q4, &q5};
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(buttons.size()); ++i)
    platform::WireClick(*buttons[static_cast<std::size_t>(i)], *this,
                        [i](QnOPQAView& v) { v.OpenAnswer(i); });
}

void QnOPQAView::AnswerStart() {
  if (platform::GameObject* panel = AnswerObj.Get()) panel->SetActive(false);
  platform::WireClick(sendMall, *this, &QnOPQAView::SendMall);
  platform::WireClick(close, *this, &QnOPQAView::CloseAnswer);
}

void QnOPQAView::OpenAnswer(std::int32_t index) {
  if (index == kMailQuestion) {
    QnQuestionViewModel::StartSupportMail(_showingEmail, *this, QnQuestionViewModel::ContactAddress());
    return;
  }
  if (platform::GameObject* panel = AnswerObj.Get()) panel->SetActive(true);
  SetAnswer(index);
}

void QnOPQAView::SetAnswer(std::int32_t index) {
  questionIndex = index;
  SetText(questionText, QnQuestionViewModel::QuestionText(index));
  SetText(desText, QnQuestionViewModel::AnswerText(index));
  SetText(mailText, QnQuestionViewModel::AnswerAddress(index));
}

void QnOPQAView::SendMall() {
  QnQuestionViewModel::StartSupportMail(showingEmail, *this,
                                        QnQuestionViewModel::AnswerAddress(questionIndex));
}

void QnOPQAView::ResetShow() {
  _showingEmail = false;
  showingEmail = false;
}

void QnOPQAView::CloseAnswer() {
  if (platform::GameObject* panel = AnswerObj.Get()) panel->SetActive(false);
}

}  // namespace reward
