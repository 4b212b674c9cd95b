/*
 * Builds the scene that the flow tests run in and gives them helpers to press buttons, wait for a
 * condition and look up sounds. The constructor sets up storage and audio first, then the
 * scheduler, the clip loader and the scene objects, and wakes the game manager last. The hooks set
 * by LinkGlue keep the callbacks of ads, achievement data and rewards in shared records, so a test
 * decides when each is answered and how. Delays are passed on to the real scheduler and run in
 * step with the frames.
 */
#pragma once
// The shipped screen templates over a UI root, a game manager with the shipped levels on a
// temporary data folder with a background music clip on the silent mixer, and the reward glue's
// hooks recording what the screens ask of it.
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
#include "game/board/state_event.h"
#include "game/board/ui_game.h"
#include "game/effects/effect_player.h"
#include "game/install.h"
#include "game/ports.h"
#include "game/screens/flow_screens.h"
#include "game/screens/player_data.h"
#include "game/screens/screens_registry.h"
#include "game/screens/ui_load.h"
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
#include "support/standin_fixture.h"
#include "support/temp_dir.h"

namespace flowtest {

// What the screens asked of the reward bridge, through its hooks; each answer waits for the test.
struct BridgeRecord {
  // One ad request. Neither action runs until the test calls it, and a test may call one again to
  // imitate a repeated answer.
  struct Ad {
    std::string placement;
    int type;
    std::function<void()> success, fail;
  };
  std::vector<Ad> ads;
  std::vector<std::int64_t> slotFrames;
  std::vector<std::function<void(std::int32_t)>> achieveData;
  std::vector<std::function<void()>> rewards;
  // Filled together with rewards, so the same index in both belongs to one request.
  std::vector<std::int64_t> rewardFrames;
};

// What the screens asked of the utility component, through its hooks.
struct UtilRecord {
  // The key stands before the delay here, while the hook receives the delay first; the hook's
  // initialiser swaps them.
  struct Guide {
    std::string target, name, key;
    float delay;
  };
  std::vector<Guide> guides;
  int hides = 0;
};

// An empty component whose only job is to be the object that the delay scheduler and the effect
// player are initialised with.
class Host : public platform::Component {};

using bgtest::SourceDir;

class FlowTest : public uitest::UiTest {
 protected:
  // Without `linkGlue` no reward glue answers the screens (ads, wheel, achievement, utility).
  explicit FlowTest(bool linkGlue = true) : audio_(std::make_unique<platform::SilentAudioBackend>()) {
    // The silent backend is already in place here, because audio_ is initialised before the
    // constructor body runs.
    platform::InstallAudio(engine);
    platform::Files::SetAssetsPath(SourceDir() / "assets");
    // The data path and the settings move to the test's own folder before PlayerData loads;
    // loading earlier would happen while the settings from before the test were still current.
    platform::Files::SetPersistentDataPath(dir.path());
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir.path() / "settings.db"));
    game::PlayerData::I().Load();
    platform::UrlOpener::SetRecording(true);
    game::Install();
    platform::RegisterPlatformTypes();
    game::RegisterBoardComponents();
    game::RegisterScreenComponents();
    host = platform::GameObject::Create("host")->AddComponent<Host>();
    frame::DelayScheduler::Init(*host);
    game::EffectPlayer::Init(*host);
    // Half-second tones stand in for the sounds. Their map keys are the paths that the loader
    // below looks up.
    for (const char* name : {"audio/win", "audio/revival", "audio/restart", "audio/box", "bgm"}) {
      clips[name] = std::make_shared<platform::AudioClip>(platform::AudioClip::Tone(440, 0.5, name));
    }
    frame::GameGlobals::SetLoader(
        {[this](std::type_index type, std::string_view path) -> std::shared_ptr<void> {
           // Requests for other types get null and are not recorded. Clip requests are recorded in
           // asked even when the path is unknown and the answer is null.
           if (type != typeid(platform::AudioClip)) return nullptr;
           asked.emplace_back(path);
           auto it = clips.find(std::string(path));
           return it == clips.end() ? nullptr : it->second;
         },
         {}});
    if (linkGlue) LinkGlue();

    bombParent = platform::GameObject::Create(std::string(game::GameManager::kBubbleBombParentName),
                                              &canvasGo->transform(), true);
    explosionParent = platform::GameObject::Create(std::string(game::GameManager::kExplosionParentName),
                                                   &canvasGo->transform(), true);
    uiRoot = platform::GameObject::Create("UIRoot", &canvasGo->transform(), true);
    // Anchors from 0 to 1 with a zero size delta stretch the root over the whole canvas.
    uiRoot->rectTransform()->anchorMin = {0, 0};
    uiRoot->rectTransform()->anchorMax = {1, 1};
    uiRoot->rectTransform()->sizeDelta = {0, 0};

    platform::GameObject* go = platform::GameObject::Create("GameManager");
    // The object stays inactive until bgm is assigned, so the manager already has its music when
    // it wakes; the step after activation lets it start.
    go->SetActive(false);
    gm = go->AddComponent<game::GameManager>();
    gm->bgm = clips["bgm"];
    go->SetActive(true);
    Step();
    // The loading screen has its own tests; the manager's start opens it, and it goes here.
    if (game::UILoad* load = game::UILoad::I()) platform::DestroyImmediate(&load->gameObject());
    // Messages from the setup are dropped, so a test that checks for warnings sees only its own.
    logs.Clear();
  }
  ~FlowTest() override {
    // The body runs before the members are destroyed, so the settings are released while the
    // temporary folder that holds their file still exists.
    platform::Settings::SetCurrent(nullptr);
    platform::Files::SetAssetsPath("assets");
  }

  // GetWinMoney and Vibrate are not hooked here, so they keep their built-in answers unless a test
  // sets them.
  void LinkGlue() {
    game::ports::AdPlay.Set(
        [this](const std::string& placement, int type, std::function<void()> s, std::function<void()> f) {
          bridge->ads.push_back({placement, type, std::move(s), std::move(f)});
        });
    game::ports::OpenSlot.Set([this] { bridge->slotFrames.push_back(platform::Time::frameCount()); });
    game::ports::GetAchieveData.Set(
        [this](std::function<void(std::int32_t)> cb) { bridge->achieveData.push_back(std::move(cb)); });
    game::ports::ShowAchieveReward.Set([this](std::function<void()> done) {
      bridge->rewardFrames.push_back(platform::Time::frameCount());
      bridge->rewards.push_back(std::move(done));
    });
    game::ports::Delay.Set([](float seconds, std::function<void()> action) {
      frame::DelayScheduler::Schedule(seconds, std::move(action));
    });
    // Swallows the modal: nothing is recorded and the confirm action is never called.
    game::ports::ShowModal.Set([](const std::string&, std::function<void()>, bool) {});
    game::ports::ShowGuideMask.Set(
        [this](platform::GameObject& target, const std::string& name, float delay, const std::string& key) {
          util->guides.push_back({target.name(), name, key, delay});
        });
    game::ports::HideGuideMask.Set([this] { ++util->hides; });
  }

  // Invokes the event directly, without a pointer, so a mask lying over the button does not stop
  // the click. A failed assertion leaves only this helper; the test itself goes on.
  void Click(platform::Button* b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->gameObject().activeInHierarchy()) << b->name();
    b->onClick.Invoke();
  }
  // Steps until `cond` holds; the frames it took, or -1.
  int StepUntil(const std::function<bool()>& cond, int limit) {
    // Steps before it checks, so a condition that already holds gives 1, and a limit of 0 gives
    // -1.
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (cond()) return i;
    }
    return -1;
  }
  // Null when no pooled source holds the music, for example after another sound took the source
  // over.
  platform::AudioSource* BgmSource() { return frame::GameAudioManager::GetAS(clips["bgm"]); }
  // A pooled source is playing the clip now.
  bool Playing(const std::string& clip) {
    platform::AudioSource* s = frame::GameAudioManager::GetAS(clips[clip]);
    return s && s->isPlaying();
  }
  bool Active(platform::Component* c) const { return c && c->gameObject().activeInHierarchy(); }
  // The id of the game screen in play; 0 when there is none.
  static int GameScreenId() {
    // Tests compare ids and not pointers, because a new screen could be given the address of a
    // destroyed one.
    game::UIGame* s = game::UIGame::I();
    return s ? s->gameObject().GetInstanceID() : 0;
  }

  // Declared before the other members, so it is destroyed after them.
  testsupport::ScopedTempDir dir;
  platform::ScopedAudioBackend audio_;
  std::map<std::string, std::shared_ptr<platform::AudioClip>> clips;
  std::vector<std::string> asked;
  std::shared_ptr<BridgeRecord> bridge = std::make_shared<BridgeRecord>();
  std::shared_ptr<UtilRecord> util = std::make_shared<UtilRecord>();
  // These pointers own nothing; the objects belong to the scene.
  Host* host = nullptr;
  game::GameManager* gm = nullptr;
  platform::GameObject* bombParent = nullptr;
  platform::GameObject* explosionParent = nullptr;
  platform::GameObject* uiRoot = nullptr;
};

}  // namespace flowtest
