/*
 * Turns an award into a popup that pays its points out gradually. ShowScore clones the template,
 * starts the flight and stores the amount in `remain`; Update watches the distance to the target,
 * not the tween's end, and then pays through AddScore step by step. The popup destroys itself when
 * nothing remains, so while one exists points may still be unpaid, and the end of a level waits
 * for that.
 */
#include "game/board/score_item.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "game/board/game_manager.h"
#include "game/board/ui_game.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/tween/ease.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/graphic.h"

namespace game {

void ScoreItem::AddScore(std::int64_t points) {
  GameManager* gm = GameManager::I();
  if (!gm) return;
  // Summed in 64 bits so that the clamp sees the true value: 2147483600 plus 100 stops at the
  // largest int instead of overflowing.
  const std::int64_t sum = static_cast<std::int64_t>(gm->gameData.curScore) + points;
  gm->gameData.curScore =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

ScoreItem* ScoreItem::ShowScore(std::int32_t amount, const platform::Transform& origin) {
  GameManager* gm = GameManager::I();
  const platform::GameObject* tmpl = gm ? gm->scoreText.Get() : nullptr;
  if (!tmpl) {
    platform::Log::Warning("ScoreItem.ShowScore: no game manager or popup template");
    return nullptr;
  }
  platform::GameObject* go = platform::Instantiate(*tmpl, gm->canvasRoot.Get());
  go->transform().SetPosition(origin.position());
  auto* item = go->GetComponent<ScoreItem>();
  if (!item) item = go->AddComponent<ScoreItem>();
  UIGame* screen = UIGame::I();
  platform::Transform* scorePos = screen ? screen->scorePosition.Get() : nullptr;
  // Without a game screen the target stays empty, and the first Update removes the popup with
  // nothing counted.
  item->target = platform::Ref<platform::Transform>(scorePos);
  if (!item->scoreText)
    item->scoreText = platform::Ref<platform::Text>(go->GetComponentInChildren<platform::Text>(true));
  if (item->scoreText) item->scoreText->SetText(std::string(kTextPrefix) + std::to_string(amount));
  if (scorePos) {
    platform::DOMove(go->transform(), scorePos->position(), kFlightSeconds).SetEase(platform::Ease::Flash);
  }
  item->remain = amount;
  // 250 points pay 5 a frame for 50 frames; 1234 pay 12 a frame for 102 frames, then the last 10.
  item->step = amount < 300 ? 5 : amount / 100;
  return item;
}

void ScoreItem::Update() {
  if (!target) {
    platform::Destroy(&gameObject());
    return;
  }
  const platform::Vector3 p = transform().position();
  const platform::Vector3 t = target->position();
  // Depth is left out, so a popup and a counter on different z still meet.
  if (std::hypot(p.x - t.x, p.y - t.y) > kArrivalDistance) return;
  if (scoreText) {
    // A label on the popup itself is switched off, not its object, or the count would stop.
    if (&scoreText->gameObject() == &gameObject()) {
      scoreText->SetEnabled(false);
    } else {
      scoreText->gameObject().SetActive(false);
    }
  }
  if (remain > 0) {
    // The last step is cut to what is left, so the steps add up to exactly the amount.
    step = std::min(step, remain);
    AddScore(step);
    if (UIGame* screen = UIGame::I()) screen->RefreshScore();
    remain -= step;
  }
  // A negative amount counts nothing; it still goes, so that nothing waits on it for ever.
  if (remain <= 0) platform::Destroy(&gameObject());
}

void ScoreItem::Bind(platform::Binding<ScoreItem>& b) {
  b.Field("target", &ScoreItem::target).Field("scoreText", &ScoreItem::scoreText);
}
BG_REGISTER_COMPONENT(ScoreItem);

}  // namespace game
