// The question and answer screens, the centre's question tab and the daily limit of support mails
// they share.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "operations_fixture.h"
#include "reward/cashout/ports.h"
#include "reward/core/ports.h"

namespace {

using optest::kContact;
using optest::kHelp;
using optest::kPayout;
using optest::OperationsTest;
using reward::QnQuestionViewModel;

// Opens the two places that offer questions, the separate screen and the centre's tab, and reads
// the stored mail count they share.
class MailTest : public OperationsTest {
 protected:
  // Two frames are enough here; OpenTab also settles because it goes through the centre.
  reward::QnQuestionView* OpenQuestions() {
    QnQuestionViewModel::Instance().Show(nullptr);
    Step(2);
    return Questions();
  }
  // Null when the centre did not open, so callers assert on the result before pressing its
  // buttons.
  reward::QnOPQAView* OpenTab() {
    QnOperationalModel().Show(reward::QnOperationalModel::OPType::QA, nullptr);
    Settle();
    Step(2);
    reward::QnOperationalView* centre = Centre();
    if (!centre) return nullptr;
    return centre->questionObj->GetComponent<reward::QnOPQAView>();
  }
  // Shares its name with the class it returns, so inside this fixture the type has to be written
  // with its namespace.
  static reward::QnOperationalModel& QnOperationalModel() { return reward::QnOperationalModel::Instance(); }
  // Month and day are not padded: five mails on the first of March read "5@2024-3-1".
  std::string Stored() const {
    return std::to_string(QnQuestionViewModel::QuestionCount()) + "@" +
           std::to_string(QnQuestionViewModel::QuestionYear()) + "-" +
           std::to_string(QnQuestionViewModel::QuestionMonth()) + "-" +
           std::to_string(QnQuestionViewModel::QuestionDay());
  }
};

// Follows three questions to their addresses: q2 leads to the help address, q4 to payout and q5 to
// contact.
TEST_F(MailTest, TheQuestionScreenOpensAnswersAndRefillsAnOpenOne) {
  reward::QnQuestionView* questions = OpenQuestions();
  ASSERT_TRUE(questions);
  Click(questions->q2);
  Step(2);
  reward::QnAnswerView* answer = Answer();
  ASSERT_TRUE(answer);
  // Buttons and index both count from zero, which makes q5 the sixth question.
  EXPECT_EQ(answer->questionIndex, 2);
  EXPECT_EQ(answer->questionText->text(), Text("qa_q2_title"));
  EXPECT_EQ(answer->desText->text(), Text("qa_q2_answer"));
  EXPECT_EQ(answer->mailText->text(), kHelp);
  EXPECT_FALSE(Text("qa_q2_answer").empty());

  Click(questions->q4);
  Step(2);
  // The same pointer shows that the open answer screen was refilled and not replaced by a second
  // one.
  EXPECT_EQ(Answer(), answer);
  EXPECT_EQ(answer->questionText->text(), Text("qa_q4_title"));
  EXPECT_EQ(answer->mailText->text(), kPayout);
  Click(answer->sendMall);
  EXPECT_EQ(MailAddresses(), std::vector<std::string>{kPayout});
  ASSERT_EQ(mailer->mails.size(), 1u);
  EXPECT_EQ(mailer->mails[0].title, "");
  EXPECT_EQ(mailer->mails[0].body, Text("qa_mail_body"));
  EXPECT_FALSE(mailer->mails[0].body.empty());

  // The sixth question writes to the contact address without an answer screen.
  answer->CloseView();
  Step(2);
  // Comes only a few frames after the answer screen's mail, yet must send: the three-second guard
  // of one screen does not block another.
  Click(questions->q5);
  Step(2);
  EXPECT_FALSE(Answer());
  EXPECT_EQ(MailAddresses(), (std::vector<std::string>{kPayout, kContact}));
}

// Goes through the two hooks other parts of the program use to open the screen. The first passes a
// listener on and the second has none.
TEST_F(MailTest, TheMallsAndTheCardReachTheQuestionScreen) {
  reward::ports::ExtendsModelShow(reward::ExtendsSceneType::Question)(Listener("mall"));
  Step(2);
  ASSERT_TRUE(Questions());
  Questions()->CloseView();
  Step(2);
  ASSERT_FALSE(Questions());
  EXPECT_EQ(Calls(), (viewtest::Trace{"mall OnShow", "mall OnOpen", "mall OnDestroy"}));
  // Empties the trace so that the last check sees only the second opening.
  trace.clear();
  reward::cashout::ports::QuestionViewShow();
  Step(2);
  EXPECT_TRUE(Questions());
  EXPECT_TRUE(Calls().empty());
}

TEST_F(MailTest, TheScreensFollowThePointsMallGate) {
  // The list replaces the earlier switches, so the points mall is now off while the centre stays
  // on.
  Switches({&reward::GameScenesMap::Balance});
  trace.clear();
  QnQuestionViewModel::Instance().Show(Listener("q"));
  Step(2);
  EXPECT_FALSE(Questions());
  EXPECT_EQ(Calls(), (viewtest::Trace{"q OnFail "}));

  // Opened while on; the gate goes off: a question finds no answer screen and fills none.
  Switches({&reward::GameScenesMap::ad_rebate});
  // The centre's switch is off at this point, which shows that the question screen needs the
  // points mall's switch alone.
  reward::QnQuestionView* questions = OpenQuestions();
  ASSERT_TRUE(questions);
  // Turns the gate off under an open screen: the button can still be pressed, but no answer may
  // open.
  Switches({&reward::GameScenesMap::Balance});
  Click(questions->q1);
  Step(2);
  EXPECT_FALSE(Answer());
  // The static handle must be empty too, because a later question would otherwise try to fill a
  // screen that does not exist.
  EXPECT_FALSE(reward::QnAnswerView::Instance());

  // An answer screen that is gone leaves no handle behind.
  Switches({&reward::GameScenesMap::ad_rebate});
  Click(questions->q1);
  Step(2);
  ASSERT_TRUE(Answer());
  Answer()->CloseView();
  Step(2);
  EXPECT_FALSE(reward::QnAnswerView::Instance());
}

// Keeps the question screen, the answer screen and the centre's tab open together, since the count
// must be common to them while each guards its own buttons.
TEST_F(MailTest, FiveMailsADayAcrossEveryButtonThenTheLimitToast) {
  reward::QnQuestionView* questions = OpenQuestions();
  ASSERT_TRUE(questions);
  // Leaves question three on the answer screen, so its button writes to the help address in the
  // second press.
  Click(questions->q3);
  Step(2);
  reward::QnAnswerView* answer = Answer();
  ASSERT_TRUE(answer);
  reward::QnOPQAView* tab = OpenTab();
  ASSERT_TRUE(tab);

  // Each press is 3 s after the last, so no guard is still set.
  const std::vector<std::function<void()>> presses = {
      [&] { Click(questions->q5); },
      [&] { Click(answer->sendMall); },
      [&] { Click(tab->q5); },
      [&] {
        Click(tab->q4);
        Click(tab->sendMall);
      },
      [&] { Click(questions->q5); },
  };
  // Five rounds take 15.5 simulated seconds, far from midnight, so the day cannot change between
  // them.
  for (const auto& press : presses) {
    press();
    StepSeconds(3.1f);
  }
  EXPECT_EQ(MailAddresses(), (std::vector<std::string>{kContact, kHelp, kContact, kPayout, kContact}));
  EXPECT_EQ(Stored(), "5@2024-3-1");
  // The fifth mail is still within the limit and must not bring up the toast.
  EXPECT_EQ(Toast(), "");

  Click(answer->sendMall);
  Step();
  // The sixth press neither starts a mail nor raises the count, which stays at five.
  EXPECT_EQ(mailer->mails.size(), 5u);
  EXPECT_EQ(Toast(), Text("qa_mail_limit"));
  EXPECT_FALSE(Text("qa_mail_limit").empty());
  EXPECT_EQ(QnQuestionViewModel::QuestionCount(), 5);
  // The toast stays for its 2 s.
  StepSeconds(1.5f);
  EXPECT_EQ(Toast(), Text("qa_mail_limit"));
  // Now 3 s after the press, past the toast's life.
  StepSeconds(1.5f);
  EXPECT_EQ(Toast(), "");

  // The next local day.
  SetLocal(2024, 3, 2, 8);
  // The stored date is a day old, so the count restarts and this mail becomes number one.
  Click(tab->q5);
  EXPECT_EQ(mailer->mails.size(), 6u);
  EXPECT_EQ(Stored(), "1@2024-3-2");
}

// Presses each button at 0, 2.8 and 3.1 seconds. The first and third must send and the second must
// not.
TEST_F(MailTest, ASecondPressWithinThreeSecondsDoesNothingOnEachButton) {
  reward::QnQuestionView* questions = OpenQuestions();
  ASSERT_TRUE(questions);
  Click(questions->q0);
  Step(2);
  reward::QnAnswerView* answer = Answer();
  ASSERT_TRUE(answer);
  reward::QnOPQAView* tab = OpenTab();
  ASSERT_TRUE(tab);
  // Opens the tab's answer panel, so that its mail button has a question to work with.
  Click(tab->q2);

  struct Case {
    const char* name;
    std::function<void()> press;
  };
  const std::vector<Case> cases = {
      {"question screen", [&] { Click(questions->q5); }},
      {"answer screen", [&] { Click(answer->sendMall); }},
      {"tab question", [&] { Click(tab->q5); }},
      {"tab answer", [&] { Click(tab->sendMall); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the eight mails of the four rows would run into the daily limit of five.
    QnQuestionViewModel::SetQuestionCount(0);
    mailer->mails.clear();
    c.press();
    StepSeconds(2.8f);
    // A blocked press must leave the count alone too, or it would use up part of the day's
    // allowance.
    c.press();
    EXPECT_EQ(mailer->mails.size(), 1u);
    EXPECT_EQ(QnQuestionViewModel::QuestionCount(), 1);
    StepSeconds(0.3f);
    // Comes 3.1 s after the first press but 0.3 s after the blocked one, so it also proves that a
    // blocked press does not restart the guard.
    c.press();
    EXPECT_EQ(mailer->mails.size(), 2u);
    EXPECT_EQ(QnQuestionViewModel::QuestionCount(), 2);
    // Lets the guard set by the third press expire before the next row begins.
    StepSeconds(3.1f);
  }
}

// CanSendMall does more than answer: when the stored date is not today's it writes today's date
// and sets the count to zero. It does not count a mail itself, so a stored four stays four.
TEST_F(MailTest, AnyStoredDateButTodaysStartsTheCountAgain) {
  struct Case {
    const char* name;
    int year, month, day, count;
    bool allowed;
    std::string stored;
  };
  // Today is 2024-03-02 locally while UTC still says 03-01.
  const std::vector<Case> cases = {
      {"fresh install", 0, 0, 0, 0, true, "0@2024-3-2"},
      {"today, used up", 2024, 3, 2, 5, false, "5@2024-3-2"},
      {"today, four", 2024, 3, 2, 4, true, "4@2024-3-2"},
      {"the UTC day", 2024, 3, 1, 5, true, "0@2024-3-2"},
      {"date set back", 2024, 3, 9, 5, true, "0@2024-3-2"},
      {"same day a year ago", 2023, 3, 2, 5, true, "0@2024-3-2"},
      {"no day stored", 2024, 3, 0, 5, true, "0@2024-3-2"},
  };
  // This is 20:00 UTC on the first of March. A check against the UTC day would refuse the row
  // dated 2024-3-1 with five mails, which the local day allows.
  SetLocal(2024, 3, 2, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QnQuestionViewModel::SetQuestionYear(c.year);
    QnQuestionViewModel::SetQuestionMonth(c.month);
    QnQuestionViewModel::SetQuestionDay(c.day);
    QnQuestionViewModel::SetQuestionCount(c.count);
    // Has to run before Stored is read, because the call rewrites the stored values.
    EXPECT_EQ(QnQuestionViewModel::CanSendMall(), c.allowed);
    EXPECT_EQ(Stored(), c.stored);
  }
}

// Works on the panel inside the tab, which is shown and hidden in place rather than opened as a
// screen of its own.
TEST_F(MailTest, TheTabRefillsItsAnswerPanelAndMailsAgainAfterThreeSeconds) {
  reward::QnOPQAView* tab = OpenTab();
  ASSERT_TRUE(tab);
  EXPECT_FALSE(tab->AnswerObj->activeSelf());
  Click(tab->q2);
  // No frame is stepped after the click, so the panel must be filled by the button's handler
  // itself.
  EXPECT_TRUE(tab->AnswerObj->activeSelf());
  EXPECT_EQ(tab->questionText->text(), Text("qa_q2_title"));
  EXPECT_EQ(tab->mailText->text(), kHelp);
  // Pressed with the panel still open: title, text and address must change together, or a mail
  // could go to the previous question's address.
  Click(tab->q4);
  EXPECT_EQ(tab->questionIndex, 4);
  EXPECT_EQ(tab->questionText->text(), Text("qa_q4_title"));
  EXPECT_EQ(tab->desText->text(), Text("qa_q4_answer"));
  EXPECT_EQ(tab->mailText->text(), kPayout);

  Click(tab->sendMall);
  StepSeconds(3.1f);
  Click(tab->sendMall);
  EXPECT_EQ(MailAddresses(), (std::vector<std::string>{kPayout, kPayout}));
  Click(tab->close);
  EXPECT_FALSE(tab->AnswerObj->activeSelf());
}

// Closes the screen while its guard is still pending and runs past the 3 s, so the guard's end
// falls when the screen no longer exists.
TEST_F(MailTest, AGuardDiesWithItsScreen) {
  reward::QnQuestionView* questions = OpenQuestions();
  ASSERT_TRUE(questions);
  Click(questions->q5);
  questions->CloseView();
  StepSeconds(3.5f);
  EXPECT_FALSE(Questions());
  // A new screen starts unguarded.
  questions = OpenQuestions();
  ASSERT_TRUE(questions);
  Click(questions->q5);
  // One mail from the first screen and one from its successor.
  EXPECT_EQ(mailer->mails.size(), 2u);
}

}  // namespace
