/*
 * Checks when a mini-game entrance is visible and what it opens. The fixture replaces the three
 * show ports with callbacks that note a name in opened, so no game model is needed. Visibility is
 * taken from the login record when the entrance starts and again in FlushUI, so a test that
 * changes the login has to call FlushUI before the change can be seen.
 */
#include "reward/core/qn_entrance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/selectable.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"
#include "support/engine_fixture.h"

namespace {

using reward::QnEntrance;
using reward::SceneType;

class QnEntranceTest : public testsupport::EngineTest {
 protected:
  QnEntranceTest() {
    reward::ports::SlotShow.Set([this] { opened.push_back("slot"); });
    reward::ports::TurntableShow.Set([this] { opened.push_back("wheel"); });
    reward::ports::ScratchCardShow.Set([this] { opened.push_back("scratch"); });
  }
  QnEntrance* Make(SceneType type) {
    platform::GameObject* go = platform::GameObject::Create("Entrance");
    go->AddComponent<platform::Button>();
    auto* entrance = go->AddComponent<QnEntrance>();
    // Set before the first Step, since the start of the entrance already reads it.
    entrance->sceneType = type;
    return entrance;
  }
  static void LogIn(int slot) {
    reward::FrameConst::loginInfo.emplace();
    reward::FrameConst::loginInfo->configDto.gameScenesMap.Slot = slot;
  }

  std::vector<std::string> opened;
};

TEST_F(QnEntranceTest, VisibilityFollowsTheSwitchOnlyAtStartAndFlushUI) {
  QnEntrance* entrance = Make(SceneType::Slot);
  Step();
  EXPECT_FALSE(entrance->gameObject().activeSelf());  // before login every type is off

  LogIn(1);
  Step(3);
  EXPECT_FALSE(entrance->gameObject().activeSelf());  // a login alone changes nothing
  entrance->FlushUI();
  EXPECT_TRUE(entrance->gameObject().activeSelf());

  entrance->GetComponent<platform::Button>()->onClick.Invoke();
  EXPECT_EQ(opened, (std::vector<std::string>{"slot"}));

  // Not every value above zero counts as on: 1 shows the entrance and 2 hides it.
  LogIn(2);
  entrance->FlushUI();
  EXPECT_FALSE(entrance->gameObject().activeSelf());
}

TEST_F(QnEntranceTest, EachMiniGameOpensItsModelAndOtherTypesNothing) {
  for (SceneType type : {SceneType::Slot, SceneType::Turntable, SceneType::ScratchCard, SceneType::SignIn,
                         SceneType::OfflineBox}) {
    // OpenView works without a Step before it, as it needs the scene type and not the start of the
    // entrance.
    Make(type)->OpenView();
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"slot", "wheel", "scratch"}));

  // Unset, the step is skipped with a log line.
  reward::ports::TurntableShow.Reset();
  logs.Clear();
  Make(SceneType::Turntable)->OpenView();
  EXPECT_TRUE(logs.Contains("QnEntrance: wheel"));
}

}  // namespace
