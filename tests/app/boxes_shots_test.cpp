// The reward boxes in the program on the shipped assets, against the stand-in, as a new player
// meets them: in the first level the 2nd shot brings the floating box and the 5th the bubble and
// pop-up boxes; opening the pop-up box plays the simulated advertisement and the reward pop-up
// shows the stand-in's coins; the next start over the same data, 30 s after leaving, opens the
// offline box. BG_BOX_SHOT_<VIEW> keeps a picture.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/startup.h"
#include "platform/data/settings.h"
#include "platform/net/http.h"
#include "platform/ui/selectable.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_ui_manager.h"
#include "standin_program.h"
#include "support/temp_dir.h"

namespace {

using apptest::GameSession;
using reward::SceneCommonType;
using reward::SceneType;

class BoxesProgram : public apptest::StandinProgram {
 public:
  explicit BoxesProgram(const std::filesystem::path& data) : StandinProgram(data) {
    UseStandin(R"({"deviceId":"boxes-shots-1"})");
    auto& switches = reward::FrameConst::loginInfo->configDto.gameScenesMap;
    switches.Openbox__offline = switches.Openbox__popup = switches.Openbox__bubble = switches.Openbox__float =
        1;
  }
  // Steps `frames` frames, answering requests as they come.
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
    Run(10);
    return true;
  }
  static bool Open(SceneType scene) { return reward::SDKUIManager::Instance().IsShow(scene); }
  static platform::Transform* Part(SceneType scene, const std::string& path) {
    platform::GameObject* view = reward::SDKUIManager::Instance().GetView(scene);
    return view ? view->transform().Find(path) : nullptr;
  }
  static std::string Coins() {
    return TextOf(reward::SDKUIManager::Instance().GetCommonView(SceneCommonType::RewardView),
                  "Panel/balanceContent/balanceTxt");
  }
};

TEST(BoxesShots, TheBoxesComeInTheFirstLevelPayTheStandInsCoinsAndTheOfflineBoxGreetsTheNextStart) {
  testsupport::ScopedTempDir data;
  {
    BoxesProgram program(data.path());
    ASSERT_TRUE(program.session.started);
    ASSERT_TRUE(program.started);
    platform::Texture main;
    ASSERT_TRUE(program.session.ReachMain(main));
    ASSERT_TRUE(program.session.PlayFromMain(0, 0));

    ASSERT_TRUE(program.Shoot());
    EXPECT_FALSE(BoxesProgram::Open(SceneType::FloatBox));
    ASSERT_TRUE(program.Shoot());
    ASSERT_TRUE(BoxesProgram::Open(SceneType::FloatBox));
    program.Run(90);
    platform::Transform* flyer = BoxesProgram::Part(SceneType::FloatBox, "boxRoot");
    ASSERT_NE(flyer, nullptr);
    EXPECT_TRUE(flyer->gameObject().activeInHierarchy());
    BoxesProgram::Shot("BG_BOX_SHOT_FLOAT");

    for (int shot = 3; shot <= 5; ++shot) ASSERT_TRUE(program.Shoot()) << shot;
    EXPECT_TRUE(BoxesProgram::Open(SceneType::BubbleBox));
    ASSERT_TRUE(BoxesProgram::Open(SceneType::PopupBox));
    program.Run(30);
    BoxesProgram::Shot("BG_BOX_SHOT_POPUP");

    platform::Transform* box = BoxesProgram::Part(SceneType::PopupBox, "Panel/boxBtn");
    ASSERT_NE(box, nullptr);
    box->gameObject().GetComponent<platform::Button>()->onClick.Invoke();
    for (int i = 0; i < 600 && BoxesProgram::Coins().empty(); ++i) program.Run(1);
    program.Run(10);  // the pop-up lays itself out when it starts
    EXPECT_FALSE(BoxesProgram::Open(SceneType::PopupBox));
    EXPECT_EQ(BoxesProgram::Coins(), reward::DoubleExtensions::ToCurrencyString(100, true));
    program.Run(30);
    BoxesProgram::Shot("BG_BOX_SHOT_REWARD");
    app::EndGame();
  }

  // The next start: the player left 30 s before it.
  BoxesProgram program(data.path());
  ASSERT_TRUE(program.session.started);
  platform::Settings& settings = platform::Settings::Current();
  const auto start =
      reward::FrameConst::ReadInvariantDate(settings.GetString(reward::FrameConst::SDK_GAME_START_TIME));
  ASSERT_TRUE(start);
  settings.SetString(reward::FrameConst::SDK_GAME_PAUSE_TIME,
                     reward::FrameConst::WriteInvariantDate(start->AddSeconds(-30)));
  for (int i = 0; i < 900 && !BoxesProgram::Open(SceneType::OfflineBox); ++i) program.Run(1);
  ASSERT_TRUE(BoxesProgram::Open(SceneType::OfflineBox));
  program.Run(150);
  BoxesProgram::Shot("BG_BOX_SHOT_OFFLINE");
  EXPECT_FALSE(program.session.Logs().Contains("SDKUIManager: cannot open"));
}

}  // namespace
