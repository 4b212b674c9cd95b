#pragma once
// The board fixture plus a game screen made in code, and fakes for the screens between games, the
// reward layer, the glue and the ad bridge.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "frame/delay_scheduler.h"
#include "game/board/items.h"
#include "game/board/ui_game.h"
#include "game/panels/game_services.h"
#include "game/screens/player_data.h"
#include "platform/data/settings.h"
#include "platform/media/haptics.h"
#include "platform/physics/physics2d.h"
#include "platform/render/render.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace gametest {

class FakeFlow : public game::IFlowScreens {
 public:
  std::vector<std::string> calls;
  std::int32_t level = -1, goal = -1;
  void ShowNewLevel(std::int32_t l, std::int32_t g) override {
    calls.push_back("ShowNewLevel");
    level = l;
    goal = g;
  }
  void HideMask() override { calls.push_back("HideMask"); }
  void ShowPause() override { calls.push_back("ShowPause"); }
  void HidePause() override { calls.push_back("HidePause"); }
  void ShowWin() override { calls.push_back("ShowWin"); }
  void ShowRevival() override { calls.push_back("ShowRevival"); }
  bool Has(const std::string& c) const { return std::find(calls.begin(), calls.end(), c) != calls.end(); }
};

class FakeRewards : public game::IGameRewards {
 public:
  int bubbleBoxes = 0, floatBoxes = 0, views = 0, btnShown = 0, btnHidden = 0;
  bool entrance = false;
  std::vector<std::int32_t> asked;
  void RemoveBubbleBox() override { ++bubbleBoxes; }
  void RemoveFloatBox() override { ++floatBoxes; }
  bool SceneEntrance(std::int32_t sceneType) override {
    asked.push_back(sceneType);
    return entrance;
  }
  void InitViews() override { ++views; }
  void ShowSDKBtn() override { ++btnShown; }
  void HideSDKBtn() override { ++btnHidden; }
};

class FakeGlue : public game::ISDKManager {
 public:
  std::vector<std::int32_t> starts;
  std::vector<const platform::Transform*> inits;
  int wins = 0;
  std::function<void()> onWin;
  bool OnHit(std::int32_t) override { return false; }
  void OnStartGame(std::int32_t level) override { starts.push_back(level); }
  void OnInitDiamond(platform::Transform& screen) override { inits.push_back(&screen); }
  void OnWin() override {
    ++wins;
    if (onWin) onWin();
  }
};

class FakeBridge : public game::IRewardBridge {
 public:
  bool succeed = true;
  std::vector<std::string> placements;
  std::vector<int> types;
  void InitSDK(std::function<void()>, std::function<void()>) override {}
  void AdPlay(const std::string& placement, int adType, std::function<void()> success,
              std::function<void()> fail) override {
    placements.push_back(placement);
    types.push_back(adType);
    if (succeed) {
      if (success) success();
    } else if (fail) {
      fail();
    }
  }
};

class UIGameTest : public boardtest::BoardTest {
 protected:
  static constexpr float kCanvasScale = 10.0f / 1920.0f;  // a camera canvas's world scale
  static constexpr float kStep = 126.0f;                  // touching bubbles, in canvas units

  UIGameTest() {
    previousHaptics = platform::SetCurrentHaptics(std::make_unique<platform::RecordingHaptics>());
    haptics = static_cast<platform::RecordingHaptics*>(&platform::CurrentHaptics());
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(data.path() / "settings.db"));
    game::PlayerData::I().Load();
    host = platform::GameObject::Create("Host");
    frame::DelayScheduler::Init(*host->AddComponent<platform::Component>());
    game::ScreenLinks::FlowScreens() = flow;
    game::RewardSeams::Rewards() = rewards;
    game::RewardSeams::SDKManager() = glue;
    game::GameServices::RewardBridge() = bridge;
    scoreTmpl = platform::GameObject::CreateDetached("Score", true);
    scoreTmpl->AddComponent<platform::Text>();
    for (int i = 0; i < 5; ++i) {
      explosions.push_back(platform::GameObject::CreateDetached("Explosion" + std::to_string(i)));
      skin.sprites.push_back(std::make_shared<platform::Sprite>());
      skin.explosions.emplace_back(explosions.back().get());
    }
    gm = MakeManager([this](game::GameManager& m) {
      m.levels = Levels(6);
      for (auto& l : m.levels) {
        l.randomColours = true;
        l.skin = 0;
      }
      m.scoreText = platform::Ref<const platform::GameObject>(scoreTmpl.get());
    });
    gm->canTap = true;
  }
  ~UIGameTest() override {
    for (auto* s : platform::FindObjectsOfType<game::UIGame>(true))
      platform::DestroyImmediate(&s->gameObject());
    game::GameServices::RewardBridge().reset();
    game::GameServices::GameUtil().reset();
    game::PlayerData::I().ClearAllAction();
    platform::Settings::SetCurrent(nullptr);
    platform::SetCurrentHaptics(std::move(previousHaptics));
  }

  // A screen made inactive with its own board (`root`), set up by `setUp`, then woken.
  game::UIGame* MakeScreen(const std::function<void(game::UIGame&, platform::GameObject& root)>& setUp = {}) {
    platform::GameObject* go = platform::GameObject::Create("UIGameScreen", &canvas->transform(), true);
    go->SetActive(false);
    root = platform::GameObject::Create("Root", &go->transform(), true);
    root->transform().SetLocalScale({kCanvasScale, kCanvasScale, 1});
    root->SetActive(false);
    auto* s = go->AddComponent<game::UIGame>();
    s->bubbleTable.clear();
    s->bubbleSkins = {skin};
    s->bubbleRoot = platform::Ref<platform::GameObject>(root);
    s->scoreText = platform::Ref<platform::Text>(
        platform::GameObject::Create("Score", &go->transform(), true)->AddComponent<platform::Text>());
    // Far from the board, so that popups fly their full second before they count.
    s->scoreText->transform().SetLocalPosition({0, 3000, 0});
    s->scorePosition = platform::Ref<platform::Transform>(&s->scoreText->transform());
    s->lv = platform::Ref<platform::Text>(
        platform::GameObject::Create("Level", &go->transform(), true)->AddComponent<platform::Text>());
    s->goalNum = platform::Ref<platform::Text>(
        platform::GameObject::Create("Goal", &go->transform(), true)->AddComponent<platform::Text>());
    const std::pair<platform::Ref<platform::Button>*, const char*> buttons[] = {{&s->btnBomb, "Bomb"},
                                                                                {&s->btnFresh, "Fresh"},
                                                                                {&s->btnSame, "Same"},
                                                                                {&s->btnAll, "All"},
                                                                                {&s->btnPause, "Pause"}};
    for (auto [slot, name] : buttons) {
      platform::GameObject* b = platform::GameObject::Create(name, &go->transform(), true);
      platform::GameObject::Create("Icon", &b->transform(), true)->AddComponent<platform::Image>();
      *slot = platform::Ref<platform::Button>(b->AddComponent<platform::Button>());
    }
    if (setUp) setUp(*s, *root);
    go->SetActive(true);
    return s;
  }

  // A bubble of the screen's own board, `col` and `row` in bubble steps (touching at 1).
  game::Bubble* AddBubble(platform::GameObject& parent, int id, float col, float row = 0) {
    platform::GameObject* go =
        platform::GameObject::Create("b" + std::to_string(count++), &parent.transform(), true);
    go->transform().SetLocalPosition({col * kStep, row * kStep * std::sqrt(3.0f) / 2, 0});
    go->AddComponent<platform::Image>();
    go->AddComponent<platform::Rigidbody2D>()->SetGravityScale(0);
    go->AddComponent<platform::CircleCollider2D>()->SetRadius(63);
    auto* b = go->AddComponent<game::Bubble>();
    b->id = id;
    authoredIds.emplace_back(platform::Ref<game::Bubble>(b), id);
    b->explosion = platform::Ref<const platform::GameObject>(explosions[static_cast<std::size_t>(id)].get());
    return b;
  }

  // `n` bubbles far enough apart that none touches another.
  void Apart(platform::GameObject& parent, int n, float row = 0) {
    for (int i = 0; i < n; ++i) AddBubble(parent, 4, 3.0f * static_cast<float>(i), row);
  }

  // Random colouring at the start repaints the board; tests that need their own colours put them back.
  void RestoreIds() {
    for (auto& [b, id] : authoredIds) {
      if (b) b->Init(skin, id);
    }
  }

  int ScoreItems() const {
    return static_cast<int>(platform::FindObjectsOfType<game::ScoreItem>(true).size());
  }
  std::vector<std::int32_t> PopupAmounts() const {
    std::vector<std::int32_t> out;
    for (auto* s : platform::FindObjectsOfType<game::ScoreItem>(true)) out.push_back(s->remain);
    return out;
  }
  std::vector<int> Vibrations() const {
    std::vector<int> out;
    for (const auto& e : haptics->Events())
      if (e.kind == platform::RecordingHaptics::Kind::Vibrate) out.push_back(e.milliseconds);
    return out;
  }
  // Steps until game time reaches `t`.
  void StepTo(float t) {
    while (platform::Time::time() < t) Step();
  }

  std::unique_ptr<platform::HapticsBackend> previousHaptics;
  platform::RecordingHaptics* haptics = nullptr;
  platform::GameObject* host = nullptr;
  std::unique_ptr<platform::GameObject> scoreTmpl;
  std::vector<std::unique_ptr<platform::GameObject>> explosions;
  game::BubbleSkin skin;
  game::GameManager* gm = nullptr;
  platform::GameObject* root = nullptr;
  int count = 0;
  std::vector<std::pair<platform::Ref<game::Bubble>, int>> authoredIds;
  std::shared_ptr<FakeFlow> flow = std::make_shared<FakeFlow>();
  std::shared_ptr<FakeRewards> rewards = std::make_shared<FakeRewards>();
  std::shared_ptr<FakeGlue> glue = std::make_shared<FakeGlue>();
  std::shared_ptr<FakeBridge> bridge = std::make_shared<FakeBridge>();
};

}  // namespace gametest
