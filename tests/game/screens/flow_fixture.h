#pragma once
// The shipped screen templates over a UI root, a game manager on a temporary data folder with a
// background music clip on the silent mixer, and fakes for the game screen and the reward glue.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/audio/game_audio_manager.h"
#include "frame/delay_scheduler.h"
#include "frame/game_globals.h"
#include "frame/object_pool.h"
#include "frame/ports.h"
#include "game/board/game_manager.h"
#include "game/board/reward_seams.h"
#include "game/board/screen_links.h"
#include "game/board/state_event.h"
#include "game/effects/effect_player.h"
#include "game/install.h"
#include "game/panels/game_services.h"
#include "game/screens/player_data.h"
#include "game/screens/screens_registry.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/data/settings.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_silent.h"
#include "platform/media/audio_source.h"
#include "platform/platform.h"
#include "platform/system/open_url.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_fixture.h"
#include "support/temp_dir.h"

namespace flowtest {

// The game screen as the flow screens see it: an object under the UI root per Show.
class FakeControl : public game::IGameScreenControl {
 public:
  bool Exists() override { return screen.Get() != nullptr; }
  void Destroy(bool atEndOfFrame) override {
    destroys.push_back(atEndOfFrame);
    if (platform::GameObject* g = screen.Get()) {
      if (atEndOfFrame) {
        platform::Destroy(g);
      } else {
        platform::DestroyImmediate(g);
      }
    }
  }
  void Show() override {
    ++shows;
    platform::GameObject* root = platform::GameObject::Find("UIRoot");
    screen = platform::Ref<platform::GameObject>(
        platform::GameObject::Create("UIGame", root ? &root->transform() : nullptr, true));
  }
  std::int32_t RemainCount() override { return remain; }
  std::int32_t EndBonus() override { return bonus; }
  std::int32_t Goal() override { return goal; }

  platform::Ref<platform::GameObject> screen;
  std::vector<bool> destroys;
  int shows = 0;
  std::int32_t remain = 0, bonus = 0, goal = 0;
};

class FakeBridge : public game::IRewardBridge {
 public:
  struct Ad {
    std::string placement;
    int type;
    std::function<void()> success, fail;
  };
  void InitSDK(std::function<void()>, std::function<void()>) override {}
  void AdPlay(const std::string& placement, int type, std::function<void()> s,
              std::function<void()> f) override {
    ads.push_back({placement, type, std::move(s), std::move(f)});
  }
  void OpenSlot() override { slotFrames.push_back(platform::Time::frameCount()); }
  void GetAchieveData(std::function<void(std::int32_t)> cb) override { achieveData.push_back(std::move(cb)); }
  void ShowAchieveReward(std::function<void()> done) override {
    rewardFrames.push_back(platform::Time::frameCount());
    rewards.push_back(std::move(done));
  }
  std::vector<Ad> ads;
  std::vector<std::int64_t> slotFrames;
  std::vector<std::function<void(std::int32_t)>> achieveData;
  std::vector<std::function<void()>> rewards;
  std::vector<std::int64_t> rewardFrames;
};

class FakeUtil : public game::IGameUtil {
 public:
  struct Guide {
    std::string target, name, key;
    float delay;
  };
  void Delay(float seconds, std::function<void()> action) override {
    frame::DelayScheduler::Schedule(seconds, std::move(action));
  }
  void ShowModal(const std::string&, std::function<void()>, bool) override {}
  void ShowGuideMask(platform::GameObject& target, const std::string& name, float delay,
                     const std::string& key) override {
    guides.push_back({target.name(), name, key, delay});
  }
  void HideGuideMask() override { ++hides; }
  std::vector<Guide> guides;
  int hides = 0;
};

class Host : public platform::Component {};

inline std::filesystem::path SourceDir() {
  const char* env = std::getenv("BG_SOURCE_DIR");
  return env && *env ? env : BG_SOURCE_DIR;
}

class FlowTest : public uitest::UiTest {
 protected:
  FlowTest() : audio_(std::make_unique<platform::SilentAudioBackend>()) {
    platform::InstallAudio(engine);
    platform::Files::SetAssetsPath(SourceDir() / "assets");
    platform::Files::SetPersistentDataPath(dir.path());
    platform::Resources::ClearCache();
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir.path() / "settings.db"));
    game::PlayerData::I().Load();
    game::PlayerData::I().ClearAllAction();
    platform::UrlOpener::SetRecording(true);
    platform::UrlOpener::ClearRecorded();
    ResetStatics();
    game::Install();
    platform::RegisterPlatformTypes();
    game::RegisterScreenComponents();
    host = platform::GameObject::Create("host")->AddComponent<Host>();
    frame::DelayScheduler::Init(*host);
    game::EffectPlayer::Init(*host);
    for (const char* name : {"audio/win", "audio/revival", "audio/restart", "audio/box", "bgm"}) {
      clips[name] = std::make_shared<platform::AudioClip>(platform::AudioClip::Tone(440, 0.5, name));
    }
    frame::GameGlobals::SetLoader(
        {[this](std::type_index type, std::string_view path) -> std::shared_ptr<void> {
           if (type != typeid(platform::AudioClip)) return nullptr;
           asked.emplace_back(path);
           auto it = clips.find(std::string(path));
           return it == clips.end() ? nullptr : it->second;
         },
         {}});
    game::GameServices::RewardBridge() = bridge;
    game::GameServices::GameUtil() = util;
    game::ScreenLinks::GameScreenControl() = control;

    bombParent = platform::GameObject::Create(std::string(game::GameManager::kBubbleBombParentName),
                                              &canvasGo->transform(), true);
    explosionParent = platform::GameObject::Create(std::string(game::GameManager::kExplosionParentName),
                                                   &canvasGo->transform(), true);
    uiRoot = platform::GameObject::Create("UIRoot", &canvasGo->transform(), true);
    uiRoot->rectTransform()->anchorMin = {0, 0};
    uiRoot->rectTransform()->anchorMax = {1, 1};
    uiRoot->rectTransform()->sizeDelta = {0, 0};

    platform::GameObject* go = platform::GameObject::Create("GameManager");
    go->SetActive(false);
    gm = go->AddComponent<game::GameManager>();
    gm->levelsPath.clear();
    gm->bgm = clips["bgm"];
    go->SetActive(true);
    // The loading screen has its own tests; the manager's start only plays the music here.
    game::ScreenLinks::StartScreens().reset();
    Step();
    logs.Clear();
  }
  ~FlowTest() override {
    ResetStatics();
    game::GameServices::RewardBridge().reset();
    game::GameServices::GameUtil().reset();
    frame::GameGlobals::SetLoader({});
    platform::UrlOpener::SetRecording(false);
    platform::UrlOpener::ClearRecorded();
    game::PlayerData::I().ClearAllAction();
    platform::Settings::SetCurrent(nullptr);
    platform::Resources::ClearCache();
    platform::Files::SetAssetsPath("assets");
  }

  static void ResetStatics() {
    game::ScreenLinks::Reset();
    game::RewardSeams::Reset();
    game::StateEvent::Reset();
    game::EffectPlayer::Reset();
    frame::ObjectPoolManager::ClearPool();
    frame::DelayScheduler::Reset();
    frame::GameGlobals::Reset();
  }

  void Click(platform::Button* b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->gameObject().activeInHierarchy()) << b->name();
    b->onClick.Invoke();
  }
  // Steps until `cond` holds; the frames it took, or -1.
  int StepUntil(const std::function<bool()>& cond, int limit) {
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (cond()) return i;
    }
    return -1;
  }
  platform::AudioSource* BgmSource() { return frame::GameAudioManager::GetAS(clips["bgm"]); }
  // A pooled source is playing the clip now.
  bool Playing(const std::string& clip) {
    platform::AudioSource* s = frame::GameAudioManager::GetAS(clips[clip]);
    return s && s->isPlaying();
  }
  bool Active(platform::Component* c) const { return c && c->gameObject().activeInHierarchy(); }

  testsupport::ScopedTempDir dir;
  platform::ScopedAudioBackend audio_;
  std::map<std::string, std::shared_ptr<platform::AudioClip>> clips;
  std::vector<std::string> asked;
  std::shared_ptr<FakeBridge> bridge = std::make_shared<FakeBridge>();
  std::shared_ptr<FakeUtil> util = std::make_shared<FakeUtil>();
  std::shared_ptr<FakeControl> control = std::make_shared<FakeControl>();
  Host* host = nullptr;
  game::GameManager* gm = nullptr;
  platform::GameObject* bombParent = nullptr;
  platform::GameObject* explosionParent = nullptr;
  platform::GameObject* uiRoot = nullptr;
};

}  // namespace flowtest
