/*
 * Runs one attempt at a level, from building the board to deciding win or loss. Awake loads the
 * tables and finds its nodes; Start takes the level, sets the running score, builds the board and
 * wires the buttons; Update repeats the end check and drives the item cursor and flow. When no
 * move is left, EndLevel pays a bonus and clears the board, a retried event waits for the score
 * popups to finish, and FinishLevel compares the score with the goal. The running score lives in
 * the game manager, where the popups add to it.
 */
#include "game/board/ui_game.h"

#include <algorithm>
#include <string>

#include "frame/lattix/frame_message.h"
#include "frame/lattix/layer_util.h"
#include "frame/lattix/message_bus.h"
#include "frame/locale/localization.h"
#include "frame/object_pool.h"
#include "game/board/bubble.h"
#include "game/board/game_manager.h"
#include "game/board/items.h"
#include "game/board/score_item.h"
#include "game/board/state_event.h"
#include "game/effects/effect_player.h"
#include "game/ports.h"
#include "game/screens/player_data.h"
#include "game/screens/popup_pause.h"
#include "game/screens/ui_mask.h"
#include "game/screens/ui_new_level.h"
#include "game/screens/ui_revival.h"
#include "game/screens/ui_win.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/random.h"
#include "platform/data/resources.h"
#include "platform/data/template.h"
#include "platform/media/audio_clip.h"
#include "platform/render/camera.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace game {

void UIGame::ShowScore(std::int32_t amount, const platform::Transform& origin) {
  ScoreItem::ShowScore(amount, origin);
}

// Replaces the time already set, so it can bring the check forward as well as put it off.
void UIGame::PushCheck(float seconds) {
  nextCheck = platform::Time::time() + seconds;
}

void UIGame::RefreshScore() {
  GameManager* gm = GameManager::I();
  if (scoreText && gm) scoreText->SetText(std::to_string(gm->gameData.curScore));
}

void UIGame::RemoveBubble(const Bubble& bubble) {
  // Compares addresses, so refs that have gone empty stay in the list until EndOfLevelCheck sweeps
  // them out.
  std::erase_if(bubbles, [&](const platform::Ref<Bubble>& b) { return b.Get() == &bubble; });
}

const BubbleSkin& UIGame::CurrentSkin() const {
  // A skin number out of range yields this empty skin, so callers loop over nothing instead of
  // indexing past the end; static, because a reference to it is returned.
  static const BubbleSkin none;
  const std::int32_t i = levelData.skin;
  if (i < 0 || static_cast<std::size_t>(i) >= bubbleSkins.size()) return none;
  return bubbleSkins[static_cast<std::size_t>(i)];
}

// Deals the colours by drawing bubbles at random without putting them back. With counts of 10 and
// 10 on a board of 15, the first colour gets 10 bubbles, the second 5, and later colours none.
void UIGame::ColourBubbles() {
  const BubbleSkin& skin = CurrentSkin();
  std::vector<Bubble*> pool;
  for (const auto& b : bubbles)
    if (b) pool.push_back(b.Get());
  for (std::size_t c = 0; c < levelData.colourCounts.size(); ++c) {
    for (std::int32_t k = 0; k < levelData.colourCounts[c] && !pool.empty(); ++k) {
      const int i = platform::Random::Current().Range(0, static_cast<int>(pool.size()));
      pool[static_cast<std::size_t>(i)]->Init(skin, static_cast<std::int32_t>(c));
      pool.erase(pool.begin() + i);
    }
  }
  // When the counts add up to less than the board, the bubbles left over take the last colour:
  // counts totalling 90 on 100 bubbles leave ten of them.
  for (Bubble* b : pool) b->Init(skin, static_cast<std::int32_t>(LevelData::kColours) - 1);
}

void UIGame::Awake() {
  // The table fills the lists only when they are still empty, so effects or skins set beforehand
  // are kept.
  if (bubbleEffects.empty() && !bubbleTable.empty()) {
    std::vector<std::string> banners;
    bubbleEffects = LoadBubbleEffects(bubbleTable, &banners);
    // Banner names run parallel to the effects by index; an effect whose banner is unnamed or not
    // found stays in the list without one.
    for (std::size_t i = 0; i < bubbleEffects.size() && i < banners.size(); ++i) {
      if (banners[i].empty()) continue;
      platform::Transform* t = transform().Find(banners[i]);
      if (!t) {
        platform::Log::Warning("UIGame: no banner " + banners[i]);
        continue;
      }
      bubbleEffects[i].banner = platform::Ref<platform::GameObject>(&t->gameObject());
    }
  }
  if (bubbleSkins.empty() && !bubbleTable.empty()) bubbleSkins = LoadBubbleSkins(bubbleTable);

  rootCanvas = platform::Ref<platform::GameObject>(platform::GameObject::Find(GameManager::kCanvasName));
  if (platform::Transform* t = transform().Find(kDiamondNumName))
    mDiamondNum = platform::Ref<platform::Text>(t->gameObject().GetComponent<platform::Text>());
  frame::IdMessageBus::Register(frame::DiamondIncreasedMessage::Id(), this, &UIGame::OnDiamondIncreased);
  if (platform::Transform* entry = transform().Find(kAchievementEntryName))
    entry->gameObject().SetActive(ports::SceneEntrance(kAchievementSceneType));
  ports::OnInitDiamond(transform());
}

void UIGame::Start() {
  GameManager* gm = GameManager::I();
  gameObject().SetName(std::string(kObjectName));
  UIMask::Hide();
  ports::InitViews();
  ports::ShowSDKBtn();

  GameManager::Save();
  // Has to come before the labels, the skin and the board below, which all read levelData.
  if (gm) levelData = gm->GetCurrentLevel();
  UINewLevel::ShowNewLevel(levelData.level, levelData.goal);

  // The attempt starts from `score`, which FinishLevel sets on a win and leaves alone on a loss,
  // so points from a lost attempt are not carried over by it.
  if (gm) gm->gameData.curScore = gm->gameData.score;
  RefreshScore();
  if (lv) lv->SetText(frame::Localization::t(kLevelKey, std::to_string(levelData.level)));
  if (goalNum) goalNum->SetText(std::to_string(levelData.goal));

  if (levelData.skin < 0 || static_cast<std::size_t>(levelData.skin) >= bubbleSkins.size())
    platform::Log::Warning("UIGame: level " + std::to_string(levelData.level) + " asks for skin " +
                           std::to_string(levelData.skin) + " of " + std::to_string(bubbleSkins.size()));
  platform::Transform* explosionParent = gm ? gm->explosionParent.Get() : nullptr;
  // Pools one of each explosion ahead of play, so the first burst of a colour need not create its
  // object.
  for (const auto& e : CurrentSkin().explosions)
    if (e) frame::ObjectPoolManager::Preload(*e, 1, explosionParent);

  BuildBoard();
  for (const auto& b : bubbles)
    if (b && b->image) b->image->material = nullptr;

  // Delayed calls and button listeners hold this ref rather than `this`, and test it, since the
  // screen may be gone when they run.
  platform::Ref<UIGame> self(*this);
  auto bind = [&](platform::Ref<platform::Button>& button, void (UIGame::*fn)()) {
    if (!button) return;
    button->onClick.AddListener(
        [self, fn] {
          if (UIGame* s = self.Get()) (s->*fn)();
        },
        this);
  };
  bind(btnBomb, &UIGame::OnBombClick);
  bind(btnFresh, &UIGame::OnRefreshClick);
  bind(btnSame, &UIGame::OnSameClick);
  bind(btnAll, &UIGame::OnAllClick);
  if (btnPause) {
    btnPause->onClick.AddListener([] { PopupPause::Show(); }, this);
  }

  // Set after the board is built: a check over an empty list would find no group and end the
  // level.
  nextCheck = platform::Time::time() + kFirstCheckSeconds;
  if (animator) animator->Play(kIntroState);
  Delay(kReportDelay, [self] {
    if (UIGame* s = self.Get()) s->ReportLevelStart();
  });
}

// Fills `bubbles` from one of two sources: the screen's own board, coloured at random, or the
// level's board, whose bubbles already show their colours. If the source is missing the list stays
// empty, and the first end check then ends the level with the full bonus.
void UIGame::BuildBoard() {
  bubbles.clear();
  const BubbleSkin& skin = CurrentSkin();
  auto collect = [this](const platform::GameObject& root) {
    for (Bubble* b : root.GetComponentsInChildren<Bubble>()) bubbles.emplace_back(b);
  };
  if (levelData.randomColours) {
    if (!bubbleRoot) {
      platform::Log::Warning("UIGame: no board of its own for level " + std::to_string(levelData.level));
      return;
    }
    bubbleRoot->SetActive(true);
    collect(*bubbleRoot);
    ColourBubbles();
    return;
  }
  // The screen's own board is hidden, or it would show together with the level's.
  if (bubbleRoot) bubbleRoot->SetActive(false);
  if (!levelData.board) {
    platform::Log::Warning("UIGame: level " + std::to_string(levelData.level) + " has no board");
    return;
  }
  platform::GameObject* board = platform::Instantiate(*levelData.board, &transform());
  board->transform().SetSiblingIndex(kBoardSiblingIndex);
  collect(*board);
  // A bubble on a level's board is told apart by its picture: one whose sprite is entry 3 of the
  // skin gets id 3 and explosion 3. A bubble that matches no entry keeps the id and explosion it
  // came with.
  for (const auto& b : bubbles) {
    if (!b->image) continue;
    const auto& sprite = b->image->sprite();
    for (std::size_t k = 0; k < skin.sprites.size(); ++k) {
      // The null test keeps a bubble without a sprite from matching an empty entry of the skin.
      if (!sprite || skin.sprites[k] != sprite) continue;
      b->id = static_cast<std::int32_t>(k);
      // The skin may list fewer explosions than sprites; past their end the bubble keeps its own.
      if (k < skin.explosions.size()) b->explosion = skin.explosions[k];
      break;
    }
  }
}

void UIGame::ReportLevelStart() {
  ports::OnStartGame(levelData.level);
}

void UIGame::Update() {
  // While `linking` is set the check is held back, not lost: nextCheck stays in the past, so it
  // runs on the first frame after the flag clears. `levelOver` keeps EndLevel from running twice.
  if (platform::Time::time() > nextCheck && !levelOver && !linking) EndOfLevelCheck();
  if (itemCursor) UpdateCursor();
  if (flowing) UpdateFlow();
}

void UIGame::EndOfLevelCheck() {
  nextCheck = platform::Time::time() + kCheckInterval;
  // A bubble destroyed behind the screen's back (not through a pop or an item) no longer counts.
  std::erase_if(bubbles,
                [](const platform::Ref<Bubble>& b) { return !b || b->gameObject().IsPendingDestroy(); });
  // A group of two or more is a move still open, so the first one found stops the search; the
  // level ends when there is none, including on an empty board.
  for (const auto& b : bubbles) {
    std::vector<Bubble*> group;
    b->CollectConnected(b->transform(), group);
    if (group.size() >= 2) return;
  }
  EndLevel();
}

void UIGame::EndLevel() {
  const auto k0 = static_cast<std::int32_t>(bubbles.size());
  remainCount = k0;
  const std::int32_t k = std::min(k0, kBonusCap);
  // No bubbles left pays kFullBonus, 3 left cost 105 + 45 = 150 of it, 4 cost 140 + 80 = 220.
  // Beyond kBonusCap further bubbles cost nothing more, although remainCount keeps the true
  // number.
  const std::int32_t bonus = kFullBonus - 35 * k - 5 * k * k;
  if (!bubbles.empty()) {
    // Has to run before the list is cleared, since the popup starts at the last bubble. The popup
    // exists from here on, so TryFinish will wait for it.
    ShowScore(bonus, bubbles.back()->transform());
  } else {
    ShowScore(bonus, flyPoint ? *flyPoint : transform());
  }
  endBonus = bonus;

  // The remaining bubbles share this one record in place of their own effects; it sets nothing but
  // the burst clip.
  auto record = std::make_shared<BubbleEffect>();
  record->burstClip = platform::Resources::Load<platform::AudioClip>(kEndClipPath);
  float t = kEndFirstDestroy;
  for (const auto& b : bubbles) {
    b->effect = record;
    // Destruction is staggered: three bubbles go at the first delay, one step later and two steps
    // later. `t` ends one step past the last, and the finish is timed from there.
    platform::Destroy(&b->gameObject(), t);
    t += kEndDestroyStep;
  }
  // The bubbles are still on screen, but their destruction is already scheduled and the list is
  // not needed for it.
  bubbles.clear();
  levelOver = true;

  platform::Ref<UIGame> self(*this);
  // The explicit type picks the overload that is retried each frame until it answers true; a bare
  // lambda returning bool would also fit the plain action overload and be ambiguous.
  StateEvent::AddEvent(t + kFinishDelay, std::function<bool()>([self] {
                         UIGame* s = self.Get();
                         // A screen closed meanwhile decides nothing.
                         return !s || s->TryFinish();
                       }));
  if (GameManager* gm = GameManager::I(); gm && gm->victory) {
    gm->victory->SetActive(true);
    platform::Ref<platform::GameObject> victory = gm->victory;
    Delay(kVictorySeconds, [victory] {
      if (victory) victory->SetActive(false);
    });
  }
}

bool UIGame::TryFinish() {
  // Popups still add to the running score as they count, so comparing it with the goal now could
  // miss points; false asks for another try next frame.
  if (!platform::FindObjectsOfType<ScoreItem>(true).empty()) return false;
  FinishLevel();
  return true;
}

void UIGame::FinishLevel() {
  ports::RemoveBubbleBox();
  ports::RemoveFloatBox();
  GameManager* gm = GameManager::I();
  if (!gm) {
    platform::Log::Warning("UIGame.FinishLevel: no game manager");
    return;
  }
  GameData& data = gm->gameData;
  // The result event belongs to this screen's attempt: it checks the screen is still there, and
  // the screen removes it when it goes (pause then Main or Again before the result).
  platform::Ref<UIGame> self(*this);
  // Reaching the goal exactly is a win.
  if (data.curScore >= levelData.goal) {
    data.levelIndex = GameManager::ClampToInt32(static_cast<std::int64_t>(data.levelIndex) + 1);
    // The player's level runs one ahead of the index: index 4 becomes 5 on the line above, and 6
    // is stored here. Both sums are made in 64 bits and clamped.
    PlayerData::I().SetCurLevel(GameManager::ClampToInt32(static_cast<std::int64_t>(data.levelIndex) + 1));
    data.score = data.curScore;
    // Saved before the wait for the win screen, so the win does not depend on that screen ever
    // being shown.
    GameManager::Save();
    resultEvent_ = StateEvent::AddEvent(gameOverTime, [self] {
      UIGame* s = self.Get();
      if (!s) return;
      // The event has now run, so OnDestroy has nothing left to remove.
      s->resultEvent_ = -1;
      PopupPause::Hide();
      UIWin::Show();
      ports::OnWin();
    });
  } else {
    resultEvent_ = StateEvent::AddEvent(gameOverTime, [self] {
      UIGame* s = self.Get();
      if (!s) return;
      s->resultEvent_ = -1;
      // A pause popup opened during the wait is closed first, so the result does not come up
      // beside it.
      PopupPause::Hide();
      UIRevival::Show();
    });
  }
}

void UIGame::PlayDiamondEffect() {
  if (!mDiamondNum) return;
  EffectPlayer::PlayCoinEffect(platform::Vector3::zero(), mDiamondNum->transform().position(),
                               std::string(EffectPlayer::kCoinTypes[2]), kDiamondEmitSeconds);
}

void UIGame::PlayGoldCoinEffect() {
  FlyCoins(kGoldBurstPath, kGoldCoinPath, mGoldCoinNum.Get());
}

void UIGame::PlayCoinEffect() {
  FlyCoins(kSilverBurstPath, kSilverCoinPath, mSilverCoinNum.Get());
}

// Plays a particle burst in the middle of the screen and lets CoinFlyRoutine replace its particles
// with coin objects that fly to `target`. Without the particle child or the coin template the
// burst still plays, but no coins fly.
void UIGame::FlyCoins(std::string_view burstPath, std::string_view coinPath, platform::Text* target) {
  const platform::GameObject* burstTmpl = platform::Resources::LoadTemplate(burstPath);
  if (!burstTmpl || !target) {
    platform::Log::Warning("UIGame: no coin burst " + std::string(burstPath) + " or target");
    return;
  }
  platform::GameObject* burst = platform::Instantiate(*burstTmpl, &transform());
  burst->transform().SetLocalPosition(platform::Vector3::zero());
  frame::LayerUtil::SetAllLayer(burst, platform::Layers::NameToLayer(kCoinLayerName));
  platform::ParticleSystem* source = nullptr;
  if (platform::Transform* child = burst->transform().Find(kParticleChildName))
    source = child->gameObject().GetComponent<platform::ParticleSystem>();
  const platform::GameObject* coin = platform::Resources::LoadTemplate(coinPath);
  if (source && coin) {
    // The label's position is read now, so coins do not follow a label that moves later.
    platform::StartTask(*this, CoinFlyRoutine(platform::Ref<platform::ParticleSystem>(source), coin,
                                              target->transform().position()));
  }
  platform::Destroy(burst, kBurstSeconds);
}

platform::Task UIGame::CoinFlyRoutine(platform::Ref<platform::ParticleSystem> source,
                                      const platform::GameObject* coin, platform::Vector3 target) {
  // The burst needs time to emit; read at once, it would have few or no particles to turn into
  // coins.
  co_await platform::WaitForSeconds(kCoinEmitWait);
  // Either may have been destroyed during the wait.
  if (!source || !rootCanvas) co_return;
  particleCount = source->GetParticles(particleBuffer);
  coinParticles = source;
  coinTarget = target;
  auto* canvas = rootCanvas->GetComponent<platform::Canvas>();
  platform::RectTransform* canvasRt = rootCanvas->rectTransform();
  auto& random = platform::Random::Current();
  // Bounded by the buffer as well as the count, so a count larger than the buffer cannot index
  // past its end.
  for (std::int32_t i = 0; i < particleCount && i < static_cast<std::int32_t>(particleBuffer.size()); ++i) {
    const platform::Vector3 world =
        source->ParticleToWorld(particleBuffer[static_cast<std::size_t>(i)].position);
    platform::GameObject* go = platform::Instantiate(*coin, &rootCanvas->transform(), true);
    go->transform().SetPosition(world);
    go->SetActive(true);
    // The particle's world point is converted to canvas coordinates, which override the position
    // set above; without a canvas or rect the world position stands.
    if (canvas && canvasRt) {
      if (platform::RectTransform* rt = go->rectTransform())
        rt->anchoredPosition =
            GameManager::WorldToUIPoint(*canvas, canvas->worldCamera.Get(), *canvasRt, world);
    }
    // Set after parenting, so the coin is at scale one relative to the canvas whatever scale it
    // was created with.
    go->transform().SetLocalScale(platform::Vector3::one());
    platform::Ref<platform::GameObject> ref(go);
    // The random delay and duration spread the coins out; the slowest lands 0.5 + 1.5 = 2 s after
    // this call.
    platform::DOMove(go->transform(), coinTarget, random.Range(0.8f, 1.5f))
        .SetDelay(random.Range(0.0f, 0.5f))
        .OnComplete([ref] {
          if (ref) platform::Destroy(ref.Get());
        });
  }
}

void UIGame::ShowItemGuid(std::int32_t index) {
  // Which guide step each item's guide needs, and the step after it.
  static constexpr std::int32_t kNeeds[4] = {0, 2, 3, 5};
  // Each guide shows at one step only. Index 1 needs step 2 and leaves 3, which is what index 2
  // needs; index 0 leaves 1 and index 2 leaves 4, which no item here accepts.
  if (index < 0 || index > 3 || itemGuideStep != kNeeds[index]) return;
  platform::Button* buttons[4] = {btnBomb.Get(), btnFresh.Get(), btnSame.Get(), btnAll.Get()};
  platform::Button* button = buttons[index];
  if (!button) return;
  ports::ShowGuideMask(button->gameObject(), std::string(kItemGuideNames[index]), 0,
                       std::string(kItemGuideDesc));
  ShowItemHint(button->gameObject().name(), button->transform());
  // Advanced only after the button was found, so a guide with no button can still be shown later.
  itemGuideStep = kNeeds[index] + 1;
}

// Makes the hint on first use and then reuses it, moving it to the given node each time.
void UIGame::ShowItemHint(const std::string& name, platform::Transform& node) {
  if (!itemHint) {
    const platform::GameObject* tmpl = platform::Resources::LoadTemplate(kHintPath);
    if (!tmpl) {
      platform::Log::Warning("UIGame: no item hint " + std::string(kHintPath));
      return;
    }
    platform::Transform* parent = ports::UtilNode();
    if (!parent) parent = rootCanvas ? &rootCanvas->transform() : nullptr;
    itemHint = platform::Ref<platform::GameObject>(platform::Instantiate(*tmpl, parent));
  }
  platform::Transform& hint = itemHint->transform();
  for (int i = 0; i < hint.childCount(); ++i) {
    platform::GameObject& child = hint.GetChild(i)->gameObject();
    // The hint has children named after the item buttons; only the one matching `name` shows, and
    // a name without a match hides them all.
    child.SetActive(child.name() == name);
  }
  hint.SetPosition(node.position());
  hint.SetAsLastSibling();
  itemHint->SetActive(true);
}

void UIGame::OnDisable() {
  ports::HideSDKBtn();
}

void UIGame::OnDestroy() {
  // Ids start at 0, so a negative value means no result is pending. Removing the event here keeps
  // a closed screen's result out of the list.
  if (resultEvent_ >= 0) StateEvent::RemoveEvent(resultEvent_);
  resultEvent_ = -1;
  // The cursor and the strips' points hang under the screen and go with it; the hint does not.
  if (itemHint) platform::Destroy(itemHint.Get());
}

void UIGame::Bind(platform::Binding<UIGame>& b) {
  // Lists the fields filled by name from data; those found or computed at run time, such as
  // rootCanvas and mDiamondNum, are left out.
  b.Field("bubbleTable", &UIGame::bubbleTable)
      .Field("scorePosition", &UIGame::scorePosition)
      .Field("scoreText", &UIGame::scoreText)
      .Field("gameOverTime", &UIGame::gameOverTime)
      .Field("bubbleRoot", &UIGame::bubbleRoot)
      .Field("lv", &UIGame::lv)
      .Field("goalNum", &UIGame::goalNum)
      .Field("btnBomb", &UIGame::btnBomb)
      .Field("btnFresh", &UIGame::btnFresh)
      .Field("btnSame", &UIGame::btnSame)
      .Field("btnAll", &UIGame::btnAll)
      .Field("btnPause", &UIGame::btnPause)
      .Field("material", &UIGame::material)
      .Field("flyPoint", &UIGame::flyPoint)
      .Field("flowSpeed", &UIGame::flowSpeed)
      .Field("animator", &UIGame::animator)
      .Field("bomb1", &UIGame::bomb1)
      .Field("bomb2", &UIGame::bomb2)
      .Field("allClear1", &UIGame::allClear1)
      .Field("allClear2", &UIGame::allClear2)
      .Field("mGoldCoinNum", &UIGame::mGoldCoinNum)
      .Field("mSilverCoinNum", &UIGame::mSilverCoinNum);
}
BG_REGISTER_COMPONENT(UIGame);

}  // namespace game
