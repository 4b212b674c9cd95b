#pragma once
// The board fixture plus a game screen made in code, the shipped screens between games, and the
// reward layer's hooks recording what the screen asks of them.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "frame/delay_scheduler.h"
#include "game/board/items.h"
#include "game/board/ui_game.h"
#include "game/effects/effect_player.h"
#include "game/ports.h"
#include "game/screens/player_data.h"
#include "game/screens/popup_pause.h"
#include "game/screens/ui_load.h"
#include "game/screens/ui_mask.h"
#include "game/screens/ui_new_level.h"
#include "game/screens/ui_revival.h"
#include "game/screens/ui_win.h"
#include "platform/media/haptics.h"
#include "platform/physics/physics2d.h"
#include "platform/render/render.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace gametest {

// What the game screen asked of the reward layer and its glue, through their hooks.
struct RewardsRecord {
  int bubbleBoxes = 0, floatBoxes = 0, views = 0, btnShown = 0, btnHidden = 0;
  bool entrance = false;
  std::vector<std::int32_t> asked;
};
struct GlueRecord {
  std::vector<std::int32_t> starts;
  std::vector<const platform::Transform*> inits;
  int wins = 0;
  std::function<void()> onWin;
};
struct AdRecord {
  bool succeed = true;
  std::vector<std::string> placements;
  std::vector<int> types;
};

class UIGameTest : public boardtest::BoardTest {
 protected:
  static constexpr float kCanvasScale = 10.0f / 1920.0f;  // a camera canvas's world scale
  static constexpr float kStep = 126.0f;                  // touching bubbles, in canvas units

  // Without `linkAds` no reward glue plays the items' and the revival's ads.
  explicit UIGameTest(bool linkAds = true) {
    previousHaptics = platform::SetCurrentHaptics(std::make_unique<platform::RecordingHaptics>());
    haptics = static_cast<platform::RecordingHaptics*>(&platform::CurrentHaptics());
    game::PlayerData::I().Load();
    host = platform::GameObject::Create("Host");
    platform::Component* runner = host->AddComponent<platform::Component>();
    frame::DelayScheduler::Init(*runner);
    game::EffectPlayer::Init(*runner);
    game::ports::RemoveBubbleBox.Set([this] { ++rewards.bubbleBoxes; });
    game::ports::RemoveFloatBox.Set([this] { ++rewards.floatBoxes; });
    game::ports::SceneEntrance.Set([this](std::int32_t sceneType) {
      rewards.asked.push_back(sceneType);
      return rewards.entrance;
    });
    game::ports::InitViews.Set([this] { ++rewards.views; });
    game::ports::ShowSDKBtn.Set([this] { ++rewards.btnShown; });
    game::ports::HideSDKBtn.Set([this] { ++rewards.btnHidden; });
    game::ports::OnStartGame.Set([this](std::int32_t level) { glue.starts.push_back(level); });
    game::ports::OnInitDiamond.Set([this](platform::Transform& screen) { glue.inits.push_back(&screen); });
    game::ports::OnWin.Set([this] {
      ++glue.wins;
      if (glue.onWin) glue.onWin();
    });
    if (linkAds) LinkAds();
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
    platform::SetCurrentHaptics(std::move(previousHaptics));
  }

  void LinkAds() {
    game::ports::AdPlay.Set([this](const std::string& placement, int adType, std::function<void()> success,
                                   std::function<void()> fail) {
      bridge.placements.push_back(placement);
      bridge.types.push_back(adType);
      if (bridge.succeed) {
        if (success) success();
      } else if (fail) {
        fail();
      }
    });
  }

  // The level intro holds taps for 1.5 s; a test that taps at once takes it down.
  static void SkipIntro() {
    if (game::UINewLevel* intro = game::UINewLevel::I()) platform::DestroyImmediate(&intro->gameObject());
  }
  // The shipped screen of type T is up.
  template <class T>
  static bool Showing() {
    T* s = T::I();
    return s && s->gameObject().activeInHierarchy();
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
  RewardsRecord rewards;
  GlueRecord glue;
  AdRecord bridge;
};

}  // namespace gametest
