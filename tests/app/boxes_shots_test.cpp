// The reward boxes in the program on the shipped assets, against the stand-in, as a new player
// meets them: in the first level the 2nd shot brings the floating box and the 5th the bubble and
// pop-up boxes; opening the pop-up box plays the simulated advertisement and the reward pop-up
// shows the stand-in's coins; the next start over the same data, 30 s after leaving, opens the
// offline box.
// BG_BOX_SHOT_<VIEW> keeps a picture.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/startup.h"
#include "frame/ports.h"
#include "game_session.h"
#include "platform/data/settings.h"
#include "platform/media/image_codec.h"
#include "platform/media/texture.h"
#include "platform/net/http.h"
#include "platform/render/render.h"
#include "platform/ui/graphic.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_ui_manager.h"
#include "standin/backend.h"
#include "standin/reward_endpoints.h"
#include "support/standin_fixture.h"
#include "support/temp_dir.h"

namespace {

using reward::SceneCommonType;
using reward::SceneType;

class Host : public platform::Component {};

struct Program {
  explicit Program(const std::filesystem::path& data) : session(540, 960, 7, data) {
    standin::Options options;
    options.dataDir = bgtest::SourceDir() / "tools" / "data";
    backend = std::make_unique<standin::Backend>(options);
    standin::InstallRewardEndpoints(*backend);
    started = backend->Start(0);
    reward::SDKConfig::Instance().loginConfig.customHost = backend->BaseUrl();
    if (!reward::FrameConst::loginInfo) reward::FrameConst::loginInfo.emplace();
    auto& switches = reward::FrameConst::loginInfo->configDto.gameScenesMap;
    switches.Openbox__offline = switches.Openbox__popup = switches.Openbox__bubble = switches.Openbox__float =
        1;
    if (!reward::FrameConst::AdHeader) reward::FrameConst::AdHeader = R"({"deviceId":"boxes-shots-1"})";
    if (!frame::ports::RequestHost()) {
      Host* host = platform::GameObject::Create("RequestHost")->AddComponent<Host>();
      frame::ports::RequestHost.Set([host]() -> platform::Component* { return host; });
    }
  }
  ~Program() {
    platform::Http::Current().AbandonAll();
    backend->Stop();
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
    if (!session.StepUntil([] { return apptest::GameSession::ReadyForTap(); }, 600)) return false;
    auto groups = apptest::GameSession::Groups();
    if (groups.empty()) return false;
    apptest::GameSession::Tap(*groups.front().front());
    Run(6);
    for (int i = 0; i < 600 && !apptest::GameSession::ReadyForTap(); ++i) Run(1);
    Run(10);
    return true;
  }
  platform::Texture Shot(const char* env) {
    platform::Texture shot;
    EXPECT_TRUE(platform::Renderer::Backend().Screenshot(shot));
    if (const char* path = std::getenv(env)) platform::SavePng(shot, path);
    return shot;
  }
  static bool Open(SceneType scene) { return reward::SDKUIManager::Instance().IsShow(scene); }
  static platform::Transform* Part(SceneType scene, const std::string& path) {
    platform::GameObject* view = reward::SDKUIManager::Instance().GetView(scene);
    return view ? view->transform().Find(path) : nullptr;
  }
  static std::string RewardText(const std::string& path) {
    platform::GameObject* view = reward::SDKUIManager::Instance().GetCommonView(SceneCommonType::RewardView);
    platform::Transform* t = view ? view->transform().Find(path) : nullptr;
    if (!t || !t->gameObject().activeInHierarchy()) return "";
    platform::Text* text = t->gameObject().GetComponent<platform::Text>();
    return text ? text->text() : "";
  }

  apptest::GameSession session;
  std::unique_ptr<standin::Backend> backend;
  bool started = false;
};

TEST(BoxesShots, TheBoxesComeInTheFirstLevelPayTheStandInsCoinsAndTheOfflineBoxGreetsTheNextStart) {
  testsupport::ScopedTempDir data;
  {
    Program program(data.path());
    ASSERT_TRUE(program.session.started);
    ASSERT_TRUE(program.started);
    platform::Texture main;
    ASSERT_TRUE(program.session.ReachMain(main));
    ASSERT_TRUE(program.session.PlayFromMain(0, 0));

    ASSERT_TRUE(program.Shoot());
    EXPECT_FALSE(Program::Open(SceneType::FloatBox));
    ASSERT_TRUE(program.Shoot());
    ASSERT_TRUE(Program::Open(SceneType::FloatBox));
    program.Run(90);
    platform::Transform* flyer = Program::Part(SceneType::FloatBox, "boxRoot");
    ASSERT_NE(flyer, nullptr);
    EXPECT_TRUE(flyer->gameObject().activeInHierarchy());
    program.Shot("BG_BOX_SHOT_FLOAT");

    for (int shot = 3; shot <= 5; ++shot) ASSERT_TRUE(program.Shoot()) << shot;
    EXPECT_TRUE(Program::Open(SceneType::BubbleBox));
    ASSERT_TRUE(Program::Open(SceneType::PopupBox));
    program.Run(30);
    program.Shot("BG_BOX_SHOT_POPUP");

    platform::Transform* box = Program::Part(SceneType::PopupBox, "Panel/boxBtn");
    ASSERT_NE(box, nullptr);
    box->gameObject().GetComponent<platform::Button>()->onClick.Invoke();
    auto paid = [] { return !Program::RewardText("Panel/balanceContent/balanceTxt").empty(); };
    for (int i = 0; i < 600 && !paid(); ++i) program.Run(1);
    program.Run(10);  // the pop-up lays itself out when it starts
    EXPECT_FALSE(Program::Open(SceneType::PopupBox));
    EXPECT_EQ(Program::RewardText("Panel/balanceContent/balanceTxt"),
              reward::DoubleExtensions::ToCurrencyString(100, true));
    program.Run(30);
    program.Shot("BG_BOX_SHOT_REWARD");
    app::EndGame();
  }

  // The next start: the player left 30 s before it.
  Program program(data.path());
  ASSERT_TRUE(program.session.started);
  platform::Settings& settings = platform::Settings::Current();
  const auto start =
      reward::FrameConst::ReadInvariantDate(settings.GetString(reward::FrameConst::SDK_GAME_START_TIME));
  ASSERT_TRUE(start);
  settings.SetString(reward::FrameConst::SDK_GAME_PAUSE_TIME,
                     reward::FrameConst::WriteInvariantDate(start->AddSeconds(-30)));
  for (int i = 0; i < 900 && !Program::Open(SceneType::OfflineBox); ++i) program.Run(1);
  ASSERT_TRUE(Program::Open(SceneType::OfflineBox));
  program.Run(150);
  program.Shot("BG_BOX_SHOT_OFFLINE");
  EXPECT_FALSE(program.session.Logs().Contains("SDKUIManager: cannot open"));
}

}  // namespace
