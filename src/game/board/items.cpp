// The game screen's four items, each paid for with a rewarded ad: the bomb and the same-colour item
// put a cursor out and act on the next press, clear-all empties the board, refresh re-deals it.
#include <algorithm>
#include <cmath>
#include <string>

#include "frame/audio/game_audio_manager.h"
#include "game/board/bubble.h"
#include "game/board/game_manager.h"
#include "game/board/items.h"
#include "game/board/state_event.h"
#include "game/board/ui_game.h"
#include "game/ports.h"
#include "platform/core/color.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/resources.h"
#include "platform/data/template.h"
#include "platform/input/input.h"
#include "platform/media/audio_clip.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_util.h"
#include "platform/ui/selectable.h"

namespace game {

namespace {

std::shared_ptr<platform::AudioClip> Clip(std::string_view path) {
  return platform::Resources::Load<platform::AudioClip>(path);
}

void PlayClip(std::string_view path) {
  if (auto clip = Clip(path)) frame::GameAudioManager::Play(clip, 1.0f);
}

void SetCanTap(bool on) {
  if (GameManager* gm = GameManager::I()) gm->canTap = on;
}

void VibrateIfOn(int milliseconds) {
  GameManager* gm = GameManager::I();
  if (gm && gm->gameData.vibrateOn) Vibrate(milliseconds);
}

// Runs a screen method later, only while the screen still exists.
std::function<void()> Later(UIGame& screen, void (UIGame::*fn)()) {
  platform::Ref<UIGame> self(screen);
  return [self, fn] {
    if (UIGame* s = self.Get()) (s->*fn)();
  };
}

}  // namespace

// The item starts in the callback given to AdPlay, not on the click, and Later drops it if the
// screen is gone by then. The other three buttons work the same way.
void UIGame::OnBombClick() {
  AdPlay(std::string(kBombPlacement), kRewardAdType, Later(*this, &UIGame::StartBomb), [] {});
}

void UIGame::OnRefreshClick() {
  // While the last refresh is still flowing, another is refused before an ad is asked for.
  if (flowing) return;
  AdPlay(std::string(kRefreshPlacement), kRewardAdType, Later(*this, &UIGame::Refresh), [] {});
}

void UIGame::OnSameClick() {
  AdPlay(std::string(kSamePlacement), kRewardAdType, Later(*this, &UIGame::StartSame), [] {});
}

void UIGame::OnAllClick() {
  AdPlay(std::string(kAllPlacement), kRewardAdType, Later(*this, &UIGame::ClearAll), [] {});
}

void UIGame::StartBomb() {
  StartCursor(btnBomb.Get(), kItemBomb);
}

void UIGame::StartSame() {
  StartCursor(btnSame.Get(), kItemSame);
}

// Keeps to one cursor at a time by removing an unused one first. The picture is a copy of the
// button's first child, or a bare object when there is none. Taps on the board stay off from here
// until the item has finished.
void UIGame::StartCursor(platform::Button* button, std::int32_t mode) {
  if (itemCursor) platform::Destroy(&itemCursor->gameObject());
  itemCursor.Reset();
  platform::Transform* icon =
      button && button->transform().childCount() > 0 ? button->transform().GetChild(0) : nullptr;
  platform::GameObject* cursor = icon ? platform::Instantiate(icon->gameObject(), &transform())
                                      : platform::GameObject::Create("ItemCursor", &transform(), true);
  // Otherwise the cursor, lying under the pointer, would catch the hits meant for the bubbles.
  if (auto* image = cursor->GetComponent<platform::Image>()) image->raycastTarget = false;
  itemCursor = platform::Ref<platform::RectTransform>(cursor->rectTransform());
  itemMode = mode;
  // The press that closed the ad, or clicked the button, is not the press that places the item.
  cursorFrame_ = platform::Time::frameCount();
  SetCanTap(false);
}

// Call only while itemCursor is set. The cursor follows the pointer, and the first press in a
// later frame than StartCursor's runs the item and uses the cursor up.
void UIGame::UpdateCursor() {
  GameManager* gm = GameManager::I();
  if (gm && gm->canvasRect) {
    platform::Vector2 local;
    if (platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *gm->canvasRect, platform::Input::mousePosition(), platform::Camera::main(), local))
      itemCursor->anchoredPosition = local;
  }
  if (!platform::Input::GetMouseButtonDown(0) || platform::Time::frameCount() == cursorFrame_) return;
  if (itemMode == kItemSame) {
    platform::StartTask(*this, SameColourRoutine());
  } else if (itemMode == kItemBomb) {
    Bomb();
  }
  // Comes last because Bomb measures its radius from the cursor's position.
  platform::Destroy(&itemCursor->gameObject());
  itemCursor.Reset();
}

void UIGame::PlayItemClip(std::int32_t n, float perBubble, float base) {
  // The sound grows with the number of bubbles but never drops below kMinItemClip. With a
  // perBubble of 0.1 and a base of 0.5, 12 bubbles would give 1.7 s.
  const float d = std::max(perBubble * static_cast<float>(n) + base, kMinItemClip);
  platform::Log::Info("UIGame: item sound for " + std::to_string(d) + " s");
  if (auto clip = Clip(kItemClipPath)) frame::GameAudioManager::Play(clip, 1.0f, true, d);
}

void UIGame::Bomb() {
  ports::HideGuideMask();
  GameManager* gm = GameManager::I();
  Bubble* hovered = gm ? gm->hovered.Get() : nullptr;
  if (!hovered) {
    SetCanTap(true);
    return;
  }
  const platform::Vector3 c = itemCursor->position();
  std::vector<Bubble*> victims;
  // The predicate also collects and blackens the victims. They leave bubbles now, while their
  // objects live on until the delayed Destroy, so later passes over the list skip them. Depth is
  // ignored, and a bubble at exactly kBombRadius is spared.
  std::erase_if(bubbles, [&](const platform::Ref<Bubble>& b) {
    if (!b) return false;
    const platform::Vector3 p = b->transform().position();
    if (std::hypot(p.x - c.x, p.y - c.y) >= kBombRadius) return false;
    victims.push_back(b.Get());
    if (b->image) b->image->color = platform::Color::black;
    return true;
  });
  if (victims.empty()) {
    SetCanTap(true);
    return;
  }
  const auto n = static_cast<std::int32_t>(victims.size());
  ShowScore(kItemScorePerBubble * n, victims.back()->transform());
  PlayItemClip(n, bomb1, bomb2);
  for (Bubble* b : victims) {
    // Set before Destroy, so whatever runs on the bubble's destruction already finds the type.
    b->type = Bubble::kTypeBomb;
    platform::Destroy(&b->gameObject(), kBombDestroyDelay);
  }
  VibrateIfOn(kItemVibrate);
  PushCheck(kBombSettle);
  StateEvent::AddEvent(kBombSettle, Later(*this, &UIGame::EnableTap));
  PlayClip(kBombClipPath);
  if (const platform::GameObject* tmpl = platform::Resources::LoadTemplate(kBombExplosionPath)) {
    // gm cannot be null here, because hovered came from it. hovered may itself be a victim, but
    // its destruction is only scheduled, so its position can still be read.
    platform::GameObject* blast = platform::Instantiate(*tmpl, gm->canvasRoot.Get());
    blast->transform().SetPosition(hovered->transform().position());
    platform::Destroy(blast, kBombExplosionSeconds);
  }
}

void UIGame::EnableTap() {
  SetCanTap(true);
}

// Links the pressed bubble to the others with its id, one lightning strip after another, then
// scores and destroys them together. The routine waits across frames, so it holds refs and checks
// them again after each wait.
platform::Task UIGame::SameColourRoutine() {
  GameManager* gm = GameManager::I();
  Bubble* hovered = gm ? gm->hovered.Get() : nullptr;
  if (!hovered) {
    SetCanTap(true);
    co_return;
  }
  std::vector<platform::Ref<Bubble>> linked{platform::Ref<Bubble>(hovered)};
  // The pressed bubble is first in linked, so the chain starts from it; taking it off the board
  // list before the sweep keeps it from being linked twice.
  RemoveBubble(*hovered);
  std::erase_if(bubbles, [&](const platform::Ref<Bubble>& b) {
    if (!b || b->id != hovered->id) return false;
    linked.push_back(b);
    return true;
  });
  const auto n = static_cast<std::int32_t>(linked.size());

  auto record = std::make_shared<BubbleEffect>();
  record->burstClip = Clip(kEndClipPath);
  PlayClip(kLinkClipPath);
  linking = true;

  const platform::GameObject* stripTmpl = platform::Resources::LoadTemplate(kLightningPath);
  if (!stripTmpl) platform::Log::Warning("UIGame: no lightning strip " + std::string(kLightningPath));
  for (std::int32_t i = 0; i < n; ++i) {
    Bubble* b = linked[static_cast<std::size_t>(i)].Get();
    if (b) b->effect = record;
    // The last bubble has no next one to reach. Without a template the loop still hands each
    // bubble the shared record, just with no strips and no waiting.
    if (i + 1 >= n || !b || !stripTmpl) continue;
    Bubble* next = linked[static_cast<std::size_t>(i) + 1].Get();
    if (!next) continue;
    platform::GameObject* go = platform::Instantiate(*stripTmpl, &transform());
    auto* strip = go->GetComponent<ChainLightning>();
    if (!strip || !strip->point1 || !strip->point2) {
      platform::Log::Warning("UIGame: the lightning strip has no points");
      platform::Destroy(go);
      continue;
    }
    strip->point1->SetParent(&transform());
    strip->point2->SetParent(&transform());
    // Both ends start on this bubble; ChainLightning::Update then walks point2 to the next one.
    strip->point1->SetPosition(b->transform().position());
    strip->point2->SetPosition(b->transform().position());
    strip->targetPos = next->transform().position();
    // The wait below also ends if the strip is destroyed before it arrives, which only a ref can
    // tell.
    platform::Ref<ChainLightning> ref(strip);
    lightnings.push_back(ref);
    while (ref && !ref->arrived) co_await platform::NextFrame{};
  }
  co_await platform::WaitForSeconds(kLinkPause);

  if (n > 0) {
    // The last bubble may have gone during the waits; the score then appears at the screen itself.
    // n still counts every bubble linked at the start.
    const platform::Ref<Bubble>& last = linked.back();
    ShowScore(kItemScorePerBubble * n, last ? last->transform() : transform());
  }
  for (const auto& b : linked) {
    if (!b) continue;
    b->type = Bubble::kTypeSameColour;
    platform::Destroy(&b->gameObject());
  }
  VibrateIfOn(kItemVibrate);
  for (const auto& s : lightnings)
    if (s) platform::Destroy(&s->gameObject());
  lightnings.clear();
  linking = false;
  SetCanTap(true);
  PushCheck(kLinkCheckDelay);
}

void UIGame::ClearAll() {
  SetCanTap(false);
  // Dead refs go first, so that back() and the loop below can use each entry without a check and n
  // counts only live bubbles.
  std::erase_if(bubbles, [](const platform::Ref<Bubble>& b) { return !b; });
  if (bubbles.empty()) {
    SetCanTap(true);
    return;
  }
  const auto n = static_cast<std::int32_t>(bubbles.size());
  ShowScore(kItemScorePerBubble * n, bubbles.back()->transform());
  PlayItemClip(n, allClear1, allClear2);
  float t = kClearStep;
  for (const auto& b : bubbles) {
    b->type = Bubble::kTypeClearAll;
    // Bubbles go one by one: three of them are destroyed after 1, 2 and 3 steps, and t ends at 4
    // steps. The check and the return of taps add kClearSettle to that, so they follow the last
    // bubble.
    platform::Destroy(&b->gameObject(), t);
    t += kClearStep;
  }
  VibrateIfOn(kClearAllVibrate);
  bubbles.clear();
  PushCheck(t + kClearSettle);
  StateEvent::AddEvent(t + kClearSettle, Later(*this, &UIGame::EnableTap));
  PlayClip(kClearAllClipPath);
}

// Starts two timers: Recolour re-deals the colours from the new counts, and EndFlow takes the flow
// material off again and allows the next refresh. flowValue starts at 1 and UpdateFlow counts it
// down.
void UIGame::Refresh() {
  levelData.colourCounts.assign(std::begin(kRefreshCounts), std::end(kRefreshCounts));
  StateEvent::AddEvent(kRecolourDelay, Later(*this, &UIGame::Recolour));
  flowing = true;
  flowValue = 1;
  for (const auto& b : bubbles)
    if (b && b->image) b->image->material = material;
  StateEvent::AddEvent(kFlowSeconds, Later(*this, &UIGame::EndFlow));
  PlayClip(kRefreshClipPath);
}

void UIGame::EndFlow() {
  for (const auto& b : bubbles)
    if (b && b->image) b->image->material = nullptr;
  flowing = false;
}

void UIGame::UpdateFlow() {
  // All flowing bubbles share this material, so one write moves the effect on each of them. The
  // step is per call and not scaled by frame time.
  if (material) material->SetFloat(std::string(kFlowProperty), flowValue);
  flowValue -= flowSpeed;
}

void ChainLightning::Update() {
  if (!point1 || !point2) return;
  const platform::Vector3 p1 = point1->position();
  const platform::Vector3 p2 = point2->position();
  // The strip's right side points from point2 back to point1: with point1 at (0, 0) and point2 at
  // (0, 100) the angle is -90.
  const float angle = platform::Vector2::SignedAngle(platform::Vector2::right(), {p1.x - p2.x, p1.y - p2.y});
  transform().SetEulerAngles({0, 0, angle});
  if (image) {
    // The anchored positions can be compared because SameColourRoutine gives both points the same
    // parent.
    if (platform::RectTransform* rt = image->gameObject().rectTransform())
      rt->sizeDelta = {platform::Vector2::Distance(point1->anchoredPosition, point2->anchoredPosition),
                       kStripHeight};
  }
  transform().SetPosition((p1 + p2) * 0.5f);
  // Moved after the strip is laid out, so the drawn strip trails the point by one update.
  // MoveTowards does not overshoot, and arrived stays true once set.
  point2->SetPosition(platform::Vector3::MoveTowards(p2, targetPos, maxDistanceDelta));
  const platform::Vector3 now = point2->position();
  if (std::hypot(now.x - targetPos.x, now.y - targetPos.y) <= kArrivalDistance) arrived = true;
}

void ChainLightning::OnDestroy() {
  // The points were moved out of the strip to stay put while it turns.
  if (point1) platform::Destroy(&point1->gameObject());
  if (point2) platform::Destroy(&point2->gameObject());
}

void ChainLightning::Bind(platform::Binding<ChainLightning>& b) {
  b.Field("point1", &ChainLightning::point1)
      .Field("point2", &ChainLightning::point2)
      .Field("image", &ChainLightning::image)
      .Field("maxDistanceDelta", &ChainLightning::maxDistanceDelta);
}
BG_REGISTER_COMPONENT(ChainLightning);

}  // namespace game
