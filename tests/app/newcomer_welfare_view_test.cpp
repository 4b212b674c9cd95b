// Newcomer welfare in the program on the shipped assets, against the stand-in seeded from
// tools/data, as a new player meets it: the third shot of the third level opens the introduction
// with the plan's starting amount, its button brings up the entrance with the cash-out amount, the
// entrance opens the task screen on day 1, and after a won level the level task's claim is taken.
// BG_NEWCOMER_SHOT_<VIEW> keeps a picture.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "game/ports.h"
#include "platform/data/settings.h"
#include "platform/net/http.h"
#include "platform/ui/selectable.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_entrance.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_task_view.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_view.h"
#include "reward/extensions/tasks/task_constants.h"
#include "standin_program.h"

namespace {

using apptest::GameSession;
using reward::ExtendsSceneType;
using reward::QnNewcomerWelfareEntrance;
using reward::QnNewcomerWelfareTaskView;
using reward::UserScoreInfo;

class NewcomerProgram : public apptest::StandinProgram {
 public:
  NewcomerProgram() {
    UseStandin(R"({"deviceId":"newcomer-app-1"})");
    reward::FrameConst::loginInfo->configDto.gameScenesMap.newcomer_task = 1;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      if (platform::Http::Current().InFlight() > 0)
        platform::Http::Current().Wait(std::chrono::milliseconds(2));
      session.engine.Step(1);
    }
  }
  // One shot at the first group on the board, then until the board takes taps again.
  bool Shoot() {
    if (!session.StepUntil([] { return GameSession::ReadyForTap(); }, 600)) return false;
    auto groups = GameSession::Groups();
    if (groups.empty()) return false;
    GameSession::Tap(*groups.front().front());
    Run(6);
    for (int i = 0; i < 600 && !GameSession::ReadyForTap(); ++i) Run(1);
    return true;
  }
  static bool Open(ExtendsSceneType type) { return reward::SDKUIManager::Instance().IsShow(type); }
  static platform::GameObject* View(ExtendsSceneType type) {
    return reward::SDKUIManager::Instance().GetExtendsView(type);
  }
  // The entrance of the bar, when it is on show.
  static QnNewcomerWelfareEntrance* Entrance() {
    platform::GameObject* go = platform::GameObject::Find("NewcomerEntrance");
    return go && go->activeInHierarchy() ? go->GetComponent<QnNewcomerWelfareEntrance>() : nullptr;
  }
  static QnNewcomerWelfareTaskView* Screen() {
    platform::GameObject* go = View(ExtendsSceneType::NewcomerWelfareTask);
    return go && go->activeInHierarchy() ? go->GetComponent<QnNewcomerWelfareTaskView>() : nullptr;
  }
  // Opens the task screen from the entrance, once it is up and its day rows are made.
  QnNewcomerWelfareTaskView* OpenScreen() {
    QnNewcomerWelfareEntrance* entrance = Entrance();
    if (!entrance) return nullptr;
    entrance->GetComponent<platform::Button>()->onClick.Invoke();
    if (!SettleUntil([] { return Screen() && !Screen()->_ItemBtns.empty(); })) return nullptr;
    Run(40);
    return Screen();
  }
};

std::string Money(double amount) {
  return reward::FrameConst::loginInfo->accountDto.symbol +
         reward::DoubleExtensions::ToCurrencyString(amount, true);
}

TEST(NewcomerWelfareViews, ANewPlayersThirdLevelIntroducesThePlanWhoseLevelTaskIsClaimedAfterAWin) {
  NewcomerProgram program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture main;
  ASSERT_TRUE(program.session.ReachMain(main));
  ASSERT_EQ(QnNewcomerWelfareEntrance::NewcomerWelfareGuide(), 0);
  // The third level, entered with the second's goal as its running score.
  ASSERT_TRUE(program.session.PlayFromMain(2, 4000));

  for (int shot = 1; shot <= 2; ++shot) ASSERT_TRUE(program.Shoot()) << shot;
  EXPECT_FALSE(NewcomerProgram::Open(ExtendsSceneType::NewcomerWelfare));
  EXPECT_EQ(program.Requests(reward::tasks::kNewcomerPlanPath), 0u);
  ASSERT_TRUE(program.Shoot());
  ASSERT_TRUE(program.SettleUntil([] { return NewcomerProgram::Open(ExtendsSceneType::NewcomerWelfare); }));
  program.Run(40);
  EXPECT_EQ(QnNewcomerWelfareEntrance::NewcomerWelfareGuide(), 1) << "made, the pop-up starts the plan";
  platform::GameObject* popup = NewcomerProgram::View(ExtendsSceneType::NewcomerWelfare);
  EXPECT_EQ(NewcomerProgram::TextOf(popup, "Panel/Bg/Money"), Money(2));
  NewcomerProgram::Shot("BG_NEWCOMER_SHOT_POPUP");

  popup->GetComponent<reward::QnNewcomerWelfareView>()->withDrawBtn->onClick.Invoke();
  // The gift event's first pop-up stands over the game screen too; the player closes it.
  reward::SDKUIManager::Instance().DestroyView(ExtendsSceneType::OnlineShopGiftSelection);
  program.Run(20);
  EXPECT_FALSE(NewcomerProgram::Open(ExtendsSceneType::NewcomerWelfare));
  QnNewcomerWelfareEntrance* entrance = NewcomerProgram::Entrance();
  ASSERT_NE(entrance, nullptr) << "the pop-up's button brings up the entrance";
  EXPECT_EQ(entrance->moneyTxt->text(), Money(10));
  EXPECT_EQ(entrance->dayCount, 6);
  EXPECT_FALSE(entrance->day->gameObject().activeSelf()) << "six days left: no days tip";
  // The game's own guide of the level stands over the bar; the player taps it away.
  game::ports::HideGuideMask();
  // A later level's we-media pop-up may stand over the bar too; the player closes it.
  reward::SDKUIManager::Instance().DestroyView(ExtendsSceneType::WeMedia);
  program.Run(10);
  NewcomerProgram::Shot("BG_NEWCOMER_SHOT_ENTRANCE");

  QnNewcomerWelfareTaskView* screen = program.OpenScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->nowIndex, 0) << "day 1 of the plan";
  ASSERT_EQ(screen->_Items.size(), 4u);
  EXPECT_EQ(screen->moneyTxt->text(), Money(2));
  platform::Transform* label = screen->_ItemBtns[3]->transform().Find("Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->gameObject().GetComponent<platform::Text>()->text(), "Day 4");
  NewcomerProgram::Shot("BG_NEWCOMER_SHOT_TASKS");
  screen->closeBtn->onClick.Invoke();
  program.Run(20);
  ASSERT_EQ(NewcomerProgram::Screen(), nullptr);

  // The player plays the level out: the largest group each time.
  ASSERT_TRUE(program.session.PlayLevel([](const std::vector<std::vector<game::Bubble*>>& groups) {
    const std::vector<game::Bubble*>* best = &groups.front();
    for (const auto& g : groups)
      if (g.size() > best->size()) best = &g;
    return best;
  }));
  EXPECT_EQ(UserScoreInfo::NewcomerWelfareGame_level(), 1);
  ASSERT_TRUE(program.session.PlayNext(3, GameSession::Manager().gameData.score));
  program.Run(20);

  screen = program.OpenScreen();
  ASSERT_NE(screen, nullptr);
  reward::NewcomerWelfareTaskItem* level = nullptr;
  for (std::size_t k = 0; k < screen->_Items.size(); ++k)
    if (screen->Row(k) && screen->Row(k)->data.gameCode == "game_level") level = screen->Row(k);
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(level->getBtn->gameObject().activeSelf()) << "a won level meets the level task";
  NewcomerProgram::Keep("BG_NEWCOMER_SHOT_CLAIM");
  level->getBtn->onClick.Invoke();
  ASSERT_TRUE(program.SettleUntil([level] { return level->received->activeSelf(); }));
  EXPECT_FALSE(level->getBtn->gameObject().activeSelf());
  EXPECT_EQ(program.Requests(reward::tasks::kNewcomerTakePath), 1u);
  program.Run(20);
  NewcomerProgram::Keep("BG_NEWCOMER_SHOT_TAKEN");

  platform::Settings& settings = platform::Settings::Current();
  EXPECT_EQ(settings.GetInt(std::string(reward::tasks::kNewcomerWelfareGuideKey), 0), 1);
  EXPECT_EQ(settings.GetInt(std::string(UserScoreInfo::kGameLevelCounterKey), 0), 1);
  EXPECT_TRUE(settings.HasKey(std::string(UserScoreInfo::kInviteCounterKey))) << "copied from the server";
}

}  // namespace
