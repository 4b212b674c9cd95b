/*
 * Wires the question screen's buttons to OpenAnswer, which either starts a support mail or opens
 * the answer screen and hands it the question's index. The mail path shares _showingEmail with
 * QnQuestionViewModel::StartSupportMail, which sets it and schedules ResetShow to clear it.
 */
#include "reward/extensions/malls/operations/qn_question_view.h"

#include <array>

#include "platform/data/template.h"
#include "platform/ui/click_wiring.h"
#include "reward/extensions/malls/operations/qn_answer_view.h"
#include "reward/extensions/malls/operations/qn_answer_view_model.h"
#include "reward/extensions/malls/operations/qn_question_view_model.h"

namespace reward {

void QnQuestionView::Bind(platform::Binding<QnQuestionView>& b) {
  // The name given to ResetShow must equal QnQuestionViewModel::kResetMethod, by which the guard's
  // release is scheduled.
  b.Field("close", &QnQuestionView::close)
      .Field("q0", &QnQuestionView::q0)
      .Field("q1", &QnQuestionView::q1)
      .Field("q2", &QnQuestionView::q2)
      .Field("q3", &QnQuestionView::q3)
      .Field("q4", &QnQuestionView::q4)
      .Field("q5", &QnQuestionView::q5)
      .Method("ResetShow", &QnQuestionView::ResetShow);
}
BG_REGISTER_COMPONENT(QnQuestionView);

void QnQuestionView::Start() {
  platform::WireClick(close, *this, [](QnQuestionView& v) { v.CloseView(); });
  // A button's place in this array is its question index, so q5 has to stay last to match
  // kMailQuestion.
  const std::array buttons{&q0, &q1, &q2, &q3, &q4, &q5};
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(buttons.size()); ++i)
    platform::WireClick(*buttons[static_cast<std::size_t>(i)], *this,
                        [i](QnQuestionView& v) { v.OpenAnswer(i); });
}

void QnQuestionView::OpenAnswer(std::int32_t index) {
  if (index == kMailQuestion) {
    QnQuestionViewModel::StartSupportMail(_showingEmail, *this, QnQuestionViewModel::ContactAddress());
    return;
  }
  QnAnswerViewModel::Instance().Show(nullptr);
  // The answer screen is the one Show just made or the one already open; none when Show refused
  // and none was open.
  if (QnAnswerView* answer = QnAnswerView::Instance().Get()) answer->Init(index);
}

void QnQuestionView::ResetShow() {
  _showingEmail = false;
}

}  // namespace reward
