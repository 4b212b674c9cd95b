/*
 * Pays the win reward as the screen is enabled and leads on to the next level. OnEnable shows the
 * figures of the game screen, so that screen must still exist then; OnNext is what removes it. The
 * next game screen starts from a delayed event, with the mask up in the meantime.
 */
#include "game/screens/ui_win.h"

#include <functional>
#include <string>

#include "game/board/state_event.h"
#include "game/board/ui_game.h"
#include "game/effects/effect_player.h"
#include "game/ports.h"
#include "game/screens/flow_screens.h"
#include "game/screens/player_data.h"
#include "game/screens/ui_mask.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace game {

// The payment is made at every enabling, so switching the object off and on again pays a second
// time.
void UIWin::OnEnable() {
  const UIGame* screen = UIGame::I();
  // Without a game screen both figures read 0.
  if (platform::Text* t = remainingGems.Get()) t->SetText(std::to_string(screen ? screen->remainCount : 0));
  if (platform::Text* t = rewardScore.Get()) t->SetText(std::to_string(screen ? screen->endBonus : 0));
  flow::PlayClip(flow::kWinClip);

  PlayerData& data = PlayerData::I();
  // CurLevel already names the next level here.
  lastReward_ = GetWinMoney(data.CurLevel());
  if (platform::Transform* group = transform().Find(kRewardGroupName)) group->gameObject().SetActive(true);
  // A missing roll text skips the animation alone; the gold below is still added.
  if (platform::Transform* roll = transform().Find(kRewardTextName)) {
    if (auto* text = roll->gameObject().GetComponent<platform::Text>()) {
      EffectPlayer::NumberAnim(*text, static_cast<std::int64_t>(lastReward_), std::int64_t{0},
                               std::string(kRollFormat));
    }
  }
  // The roll is display only: the coins are the player's at once.
  data.SetGold(data.Gold() + static_cast<float>(lastReward_));
}

void UIWin::Start() {
  if (platform::Button* b = nextBtn.Get()) b->onClick.AddListener([this] { OnNext(); }, this);
}

void UIWin::OnNext() {
  flow::DestroyGameScreen(true);
  Hide();
  UIMask::Show();
  // The callback captures nothing, so it does not depend on this screen, which is hidden by then.
  StateEvent::AddEvent(kNextDelay, std::function<void()>([] { flow::StartGameScreen(); }));
}

void UIWin::Bind(platform::Binding<UIWin>& b) {
  b.Field("remainingGems", &UIWin::remainingGems)
      .Field("rewardScore", &UIWin::rewardScore)
      .Field("nextBtn", &UIWin::nextBtn);
}
BG_REGISTER_COMPONENT(UIWin);

}  // namespace game
