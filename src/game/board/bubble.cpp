/*
 * Takes a bubble from tap to removal. Pop gathers the same-colour group through physics overlaps,
 * picks an effect tier by group size, starts the pop messages and schedules staggered
 * destructions. OnDestroy later turns the state left on each bubble into score popup, sound,
 * explosion and vibration, so Pop has to set that state before the delays run out. GameManager
 * supplies the tap switch, push force and settings; UIGame supplies the tiers and is told of each
 * removed bubble.
 */
#include "game/board/bubble.h"

#include <algorithm>

#include "frame/audio/game_audio_manager.h"
#include "frame/lattix/message_bus.h"
#include "frame/object_pool.h"
#include "game/board/game_manager.h"
#include "game/board/score_item.h"
#include "game/board/state_event.h"
#include "game/board/ui_game.h"
#include "game/panels/panel_manager.h"
#include "game/ports.h"
#include "game/screens/ui_archivement.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/task.h"
#include "platform/data/template.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace game {

namespace {

// The hit message goes last because it carries the answer of OnHit.
void SendHit(platform::Vector3 pos) {
  frame::NamedMessageBus::Notify(kMinerPopMessage);
  frame::NamedMessageBus::Notify(kBankPopMessage);
  const bool guideShown = ports::OnHit(0);
  frame::NamedMessageBus::Notify(kBubbleHitMessage, pos, guideShown);
}

// Runs on a host that outlives the bubble; the sends finish even when the board goes.
platform::Task PopRoutine(platform::Vector3 pos) {
  // Sent before the wait; the other messages follow once nothing is being collected, without
  // waiting a frame if that is already so.
  frame::NamedMessageBus::Notify(kCollectPopMessage);
  while (ports::Collecting()) {
    co_await platform::NextFrame{};
  }
  SendHit(pos);
}

// Either instance may be null, as the burst is when the manager has no bubbleBomb; the handle
// tests skip it.
void ReleaseAfter(platform::GameObject* a, platform::GameObject* b) {
  platform::Ref<platform::GameObject> ra(a);
  platform::Ref<platform::GameObject> rb(b);
  StateEvent::AddEvent(Bubble::kExplosionSeconds, [ra, rb] {
    // An instance destroyed meanwhile (scene change) is no longer the pool's to take back.
    if (ra) frame::ObjectPoolManager::Despawn(ra.Get());
    if (rb) frame::ObjectPoolManager::Despawn(rb.Get());
  });
}

}  // namespace

// The id is stored even when the skin lacks that colour. Sprite and explosion are checked
// separately, so with 5 sprites and 4 explosions colour 4 gets its picture and keeps its previous
// explosion.
void Bubble::Init(const BubbleSkin& skin, std::int32_t colourId) {
  id = colourId;
  const auto i = static_cast<std::size_t>(colourId);
  if (colourId < 0 || i >= skin.sprites.size() || i >= skin.explosions.size()) {
    platform::Log::Warning("Bubble.Init: skin " + skin.skinName + " has no colour " +
                           std::to_string(colourId));
  }
  if (colourId >= 0 && i < skin.sprites.size() && image) image->SetSprite(skin.sprites[i]);
  if (colourId >= 0 && i < skin.explosions.size()) explosion = skin.explosions[i];
}

// A single bubble gives 10, a group of three 5 * 9 + 5 = 50.
std::int32_t Bubble::GroupScore(std::int32_t n) {
  return 5 * n * n + 5;
}

// Searches from the back, so the tiers must be in rising order of minCount. With 2, 5 and 8, a
// group of 6 gets the tier of 5 and a group of 1 gets null. The result points into the given
// vector and is valid only as long as its elements stay in place.
const BubbleEffect* Bubble::PickTier(const std::vector<BubbleEffect>& tiers, std::int32_t n) {
  for (auto it = tiers.rbegin(); it != tiers.rend(); ++it) {
    if (it->minCount <= n) return &*it;
  }
  return nullptr;
}

// The caller puts the starting bubble into the group first, otherwise its own collider would be
// found and added later. Colour and search radius come from this bubble at every depth of the
// recursion.
void Bubble::CollectConnected(const platform::Transform& start, std::vector<Bubble*>& group) const {
  const platform::Vector3 p = start.position();
  for (platform::Collider2D* c : platform::Physics2D::OverlapCircleAll({p.x, p.y}, checkrotateDistance)) {
    Bubble* other = c->gameObject().GetComponent<Bubble>();
    // A bubble already being popped belongs to an earlier group and must not score twice.
    if (!other || other->id != id || other->popping) continue;
    // Also ends the recursion: two neighbours would otherwise keep finding each other.
    if (std::find(group.begin(), group.end(), other) != group.end()) continue;
    group.push_back(other);
    CollectConnected(other->transform(), group);
  }
}

void Bubble::Pop() {
  GameManager* gm = GameManager::I();
  if (popping || !gm || !gm->canTap) return;

  std::vector<Bubble*> group{this};
  CollectConnected(transform(), group);
  const auto n = static_cast<std::int32_t>(group.size());

  UIGame* screen = UIGame::I();
  std::vector<BubbleEffect> tiers;
  // The chosen tier points into this copy, which therefore has to outlive its last use below.
  if (screen) tiers = screen->bubbleEffects;
  // Without a matching tier the group still pops, but no new effect is set.
  if (const BubbleEffect* tier = PickTier(tiers, n)) {
    if (tier->banner) tier->banner->SetActive(true);
    if (tier->tierClip && gm->gameData.soundOn) frame::GameAudioManager::Play(tier->tierClip, 1.0f);
    if (!tier->animState.empty() && screen) {
      if (platform::Animator* animator = screen->animator.Get()) animator->Play(tier->animState);
    }
    // Banner, sound and animation have run by now, so a tier that cannot pop still gives feedback
    // while the bubbles stay untouched.
    if (!tier->canPop) return;
    // One copy is shared by the whole group, which keeps the group score off the screen's own
    // tiers.
    effect = std::make_shared<BubbleEffect>(tier->Clone());
    effect->groupScore = GroupScore(n);
  }

  const platform::Vector3 pos = transform().position();
  platform::Component* host = PanelManager::DefaultContext();
  if (!host) host = gm;
  platform::StartTask(*host, PopRoutine(pos));

  // Three bubbles go at 0.04, 0.09 and 0.14 s. The loop leaves t at 0.19, so PushCheck receives
  // 0.19 + 2.1 = 2.29.
  float t = kFirstDestroyDelay;
  for (Bubble* b : group) {
    if (b->body) b->body->AddForce(gm->force, platform::ForceMode2D::Impulse);
    platform::Destroy(&b->gameObject(), t);
    if (screen) screen->RemoveBubble(*b);
    b->popping = true;
    b->effect = effect;
    t += kDestroyStep;
  }
  if (n > 1) {
    if (UIArchivement* counter = UIArchivement::I()) counter->Add(1);
  }
  // The last bubble found has the longest delay, so the score appears with the final destruction,
  // and only once.
  group.back()->lastOfGroup = true;
  if (screen) screen->PushCheck(t + kCheckDelay);
  popping = true;
}

void Bubble::Awake() {
  if (!image) image = platform::Ref<platform::Image>(GetComponent<platform::Image>());
  auto* button = GetComponent<platform::Button>();
  if (!button) button = AddComponent<platform::Button>();
  // A copied bubble arrives with the original's token; leaving that listener in place would let a
  // tap on the copy pop the original too.
  if (clickToken_) button->onClick.RemoveListener(clickToken_);
  // The listener holds a handle, so a click after the bubble is destroyed does nothing.
  platform::Ref<Bubble> self(this);
  clickToken_ = button->onClick.AddListener(
      [self] {
        if (self) self->Pop();
      },
      this);
}

void Bubble::Start() {
  body = platform::Ref<platform::Rigidbody2D>(GetComponent<platform::Rigidbody2D>());
  circle = platform::Ref<platform::CircleCollider2D>(GetComponent<platform::CircleCollider2D>());
  growStart = platform::Time::time() + delay;
}

// Growth is per frame, not per second: from 63 to 63.1 in steps of 0.0001 takes roughly 1000
// frames, about 17 s at 60 frames per second.
void Bubble::Update() {
  if (platform::Time::time() < growStart || radius.x >= radius.y) return;
  radius.x += delta;
  if (circle) circle->SetRadius(radius.x);
}

// A bubble without an explosion template ends silently, with no score, sound or vibration either.
void Bubble::OnDestroy() {
  if (!explosion) return;
  GameManager* gm = GameManager::I();
  if (popping && lastOfGroup && effect) ScoreItem::ShowScore(effect->groupScore, transform());
  if (effect && effect->burstClip) frame::GameAudioManager::Play(effect->burstClip, 1.0f);
  // A tap explodes only with a tier effect, while the other listed removal kinds explode without
  // one.
  if (effect || type == kTypeBomb || type == kTypeSameColour || type == kTypeClearAll) {
    const platform::Vector3 pos = transform().position();
    platform::GameObject* burst =
        gm && gm->bubbleBomb ? frame::ObjectPoolManager::Spawn(*gm->bubbleBomb, pos, {}) : nullptr;
    platform::GameObject* blast = frame::ObjectPoolManager::Spawn(*explosion, pos, {});
    ReleaseAfter(burst, blast);
  }
  if (gm && gm->gameData.vibrateOn && type == kTypeTap && popping) Vibrate(kVibrateMilliseconds);
}

void Bubble::OnPointerEnter(platform::PointerEventData&) {
  if (GameManager* gm = GameManager::I()) gm->hovered = platform::Ref<Bubble>(this);
}

void Bubble::OnPointerExit(platform::PointerEventData&) {
  if (GameManager* gm = GameManager::I()) gm->hovered.Reset();
}

// The fields left out here, such as explosion, body and the pop state, are filled at run time by
// Init, Start and Pop.
void Bubble::Bind(platform::Binding<Bubble>& b) {
  b.Field("id", &Bubble::id)
      .Field("image", &Bubble::image)
      .Field("checkrotateDistance", &Bubble::checkrotateDistance)
      .Field("radius", &Bubble::radius)
      .Field("delta", &Bubble::delta)
      .Field("delay", &Bubble::delay)
      .Field("type", &Bubble::type);
}
BG_REGISTER_COMPONENT(Bubble);

}  // namespace game
