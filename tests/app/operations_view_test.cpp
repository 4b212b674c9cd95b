// The operations centre in the program on the shipped assets, against the stand-in seeded from
// tools/data: its entrance on the entrance bar, its four tabs with the seeded activity and
// announcement, a seeded redeem code crediting the balance, and the question and answer screens
// from the points mall's e-mail button, with the mail going to the simulated device.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "frame/locale/language_manager.h"
#include "platform/media/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_extends_view.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/malls/operations/qn_answer_view.h"
#include "reward/extensions/malls/operations/qn_op_activity_view.h"
#include "reward/extensions/malls/operations/qn_op_announce_view.h"
#include "reward/extensions/malls/operations/qn_op_qa_view.h"
#include "reward/extensions/malls/operations/qn_op_redeem_view.h"
#include "reward/extensions/malls/operations/qn_operational_view.h"
#include "reward/extensions/malls/operations/qn_question_view.h"
#include "reward/extensions/malls/qn_points_mall_view.h"
#include "standin_program.h"

namespace {

using apptest::StandinProgram;
using reward::ExtendsSceneType;

// Searches depth first, `go` itself included, and returns the first object of that name in child
// order, or null when there is none. Inactive objects are found too, so a caller that needs a
// visible one has to check that itself.
platform::GameObject* Under(platform::GameObject& go, std::string_view name) {
  if (go.name() == name) return &go;
  for (const auto& child : go.children())
    if (platform::GameObject* found = Under(*child, name)) return found;
  return nullptr;
}

TEST(OperationsViews, TheCentreOpensFromTheBarAndTheMallOpensTheQuestions) {
  StandinProgram program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture before;
  ASSERT_TRUE(program.session.ReachMain(before));
  program.UseStandin();
  // The entrance bar stands on the game screen.
  ASSERT_TRUE(program.session.PlayFromMain(0, 0));
  program.Settle();
  // A known starting balance makes the credit exact: 1000 coins here and a code worth 500 must
  // read 1500 after the redemption.
  reward::QnAdRebateCoinInfo balance;
  balance.coin = 1000;
  reward::UserScoreInfo::coinInfo = balance;
  auto& ui = reward::SDKUIManager::Instance();
  // Presses an entrance by its name anywhere under the canvas. A fatal assertion in here leaves
  // only the lambda, not the test, so the callers check the screen they expect right after it.
  auto tap = [&program](const char* name) {
    platform::GameObject* canvas = platform::GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    platform::GameObject* entrance = Under(*canvas, name);
    ASSERT_NE(entrance, nullptr) << name;
    EXPECT_TRUE(entrance->activeInHierarchy()) << name;
    entrance->GetComponent<platform::Button>()->onClick.Invoke();
    program.Settle();
  };
  // Presses a button held by a view and steps 20 frames, enough for a change of tab or screen.
  // Presses that must wait for the server's answer use Settle instead.
  auto click = [&program](const platform::Ref<platform::Button>& button) {
    ASSERT_TRUE(button.Get());
    button->onClick.Invoke();
    program.session.engine.Step(20);
  };

  // A first start opens the online shop's gift selection over the bar.
  if (platform::GameObject* gifts = ui.GetExtendsView(ExtendsSceneType::OnlineShopGiftSelection)) {
    // The selection is there only on a first start, so its absence is no failure. The 30 frames
    // let it go before the entrance is pressed.
    gifts->GetComponent<reward::QnExtendsView>()->Destroy();
    program.session.engine.Step(30);
  }
  StandinProgram::Keep("BG_OP_ENTRANCE_SHOT");
  tap("OperationalEntrance");
  platform::GameObject* screen = ui.GetExtendsView(ExtendsSceneType::Operational);
  ASSERT_NE(screen, nullptr);
  auto* centre = screen->GetComponent<reward::QnOperationalView>();
  ASSERT_NE(centre, nullptr);
  ASSERT_EQ(centre->showButtons.size(), 4u) << "the seeded activity and announcement";
  EXPECT_TRUE(StandinProgram::TextOf(screen, "Panel/Activity/Hint").size() > 0);
  // The picture's address comes with the seeded data, so a request for it shows that the tab went
  // on to load it. Loading it more than once is accepted.
  EXPECT_GE(program.backend->RequestsTo("/cdn/wemedia.png").size(), 1u);
  StandinProgram::Keep("BG_OP_ACTIVITY_SHOT");

  click(centre->announceBtn);
  // Choosing a tab must also hide the one shown before, not just lay the new one over it.
  EXPECT_FALSE(centre->activityObj->gameObject().activeSelf());
  EXPECT_NE(centre->announceObj->des->text().find("Welcome"), std::string::npos);
  StandinProgram::Keep("BG_OP_ANNOUNCE_SHOT");

  click(centre->questionBtn);
  auto* tab = centre->questionObj->GetComponent<reward::QnOPQAView>();
  ASSERT_NE(tab, nullptr);
  StandinProgram::Keep("BG_OP_QUESTION_SHOT");
  // The fourth question's answer names the payout address, while the mall's answer screen further
  // down writes to the help address.
  click(tab->q4);
  EXPECT_EQ(tab->mailText->text(), reward::SDKConfig::Instance().supportMail.payout);
  EXPECT_FALSE(tab->desText->text().empty());
  StandinProgram::Keep("BG_OP_ANSWER_TAB_SHOT");

  click(centre->redeemBtn);
  auto* redeem = centre->redeemObj->GetComponent<reward::QnOPRedeemView>();
  ASSERT_NE(redeem, nullptr);
  redeem->codeInput->SetText("BUBBLE2027");
  program.session.engine.Step(2);
  StandinProgram::Keep("BG_OP_REDEEM_SHOT");
  // Pressed directly rather than through `click`, because the reward view and the new balance come
  // only with the server's reply. Exactly one request may go out for the one press.
  redeem->btn->onClick.Invoke();
  program.Settle();
  EXPECT_EQ(program.Requests("/operational/redeem"), 1u);
  // The balance is an optional, so it has to hold a value before the next line reads through it.
  ASSERT_TRUE(reward::UserScoreInfo::coinInfo);
  EXPECT_EQ(reward::UserScoreInfo::coinInfo->coin, 1500);
  platform::GameObject* rewardView = ui.GetCommonView(reward::SceneCommonType::RewardView);
  ASSERT_NE(rewardView, nullptr);
  EXPECT_TRUE(rewardView->activeSelf());
  // The reward view is given the gain alone, 500, and not the new total of 1500.
  EXPECT_EQ(reward::cashout::QnRewardView::rewardCoins, 500);
  // An accepted code is cleared from the field.
  EXPECT_EQ(redeem->codeInput->text(), "");
  StandinProgram::Keep("BG_OP_REDEEM_REWARD_SHOT");
  // The reward view is closed and given 30 frames to leave before the centre's own back button is
  // pressed.
  rewardView->GetComponent<reward::QnCommonView>()->CloseView();
  program.session.engine.Step(30);
  click(centre->backBtn);
  // Going back has to remove the view altogether: the manager no longer returns an object for it,
  // not even a hidden one.
  EXPECT_EQ(ui.GetExtendsView(ExtendsSceneType::Operational), nullptr);

  // The points mall's e-mail button: the question screen, then an answer and its mail.
  tap("PointsMallEntrance");
  platform::GameObject* mall = ui.GetExtendsView(ExtendsSceneType::PointsMall);
  ASSERT_NE(mall, nullptr);
  click(mall->GetComponent<reward::QnPointsMallView>()->sendEmailBtn);
  platform::GameObject* questions = ui.GetExtendsView(ExtendsSceneType::Question);
  ASSERT_NE(questions, nullptr);
  // The expected label is looked up by its key, so the check holds whichever language the program
  // runs in.
  EXPECT_EQ(StandinProgram::TextOf(questions, "Panel/q0/Label"),
            frame::LanguageManager::Ins().GetTextByKey("qa_q0_title"));
  StandinProgram::Keep("BG_QUESTION_SHOT");
  click(questions->GetComponent<reward::QnQuestionView>()->q1);
  platform::GameObject* answer = ui.GetExtendsView(ExtendsSceneType::Answer);
  ASSERT_NE(answer, nullptr);
  auto* answerView = answer->GetComponent<reward::QnAnswerView>();
  // The answer screen must carry the question that was pressed: button `q1` leads to the title
  // under `qa_q1_title`.
  EXPECT_EQ(answerView->questionText->text(), frame::LanguageManager::Ins().GetTextByKey("qa_q1_title"));
  StandinProgram::Keep("BG_ANSWER_SHOT");
  click(answerView->sendMall);
  const std::string help = reward::SDKConfig::Instance().supportMail.help;
  // With an empty address the log search below would match a mail to any receiver, so the address
  // is checked first.
  ASSERT_FALSE(help.empty());
  EXPECT_TRUE(program.session.Logs().Contains("Simulated device: SendEmail to " + help));
  EXPECT_FALSE(program.session.Logs().Contains("SendEmail not simulated"));
  EXPECT_FALSE(program.session.Logs().Contains("SDKUIManager: cannot open"));
}

}  // namespace
