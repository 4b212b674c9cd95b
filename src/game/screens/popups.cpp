/*
 * Runs the pause, restart and first-game guide pop-ups, which act on the game through
 * GameManager's data and the flow functions. Pause and guide share one tap switch: each turns it
 * off on appearing and on again when it is done. Pause can resume, replay or leave; restart always
 * leaves for the main screen with progress reset; the guide ends by opening the slot.
 */
#include "game/screens/popups.h"

#include "game/board/game_manager.h"
#include "game/board/screen_links.h"
#include "game/panels/game_services.h"
#include "game/screens/flow_screens.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace game {

// ---- pause ----

void PopupPause::OnEnable() {
  if (GameManager* gm = GameManager::I()) {
    // Copy both flags first: setting a toggle can fire its handler, which writes gameData.
    const bool soundOn = gm->gameData.soundOn;
    const bool vibrateOn = gm->gameData.vibrateOn;
    if (platform::Toggle* t = btnMusic.Get()) t->SetIsOn(soundOn);
    if (platform::Toggle* t = btnShake.Get()) t->SetIsOn(vibrateOn);
  }
  flow::SetCanTap(false);
}

void PopupPause::OnDisable() {
  flow::SetCanTap(true);
}

void PopupPause::Start() {
  if (platform::Button* b = btnAgain.Get()) {
    b->onClick.AddListener(
        [] {
          // The old game screen goes before the new one starts, and Hide in between brings taps
          // back through OnDisable.
          flow::DestroyGameScreen(false);
          Hide();
          flow::StartGameScreen();
        },
        this);
  }
  for (platform::Button* b : {btnContinue.Get(), btnClose.Get()}) {
    if (b) b->onClick.AddListener([] { Hide(); }, this);
  }
  if (platform::Toggle* t = btnShake.Get()) {
    t->onValueChanged.AddListener(
        [](bool on) {
          if (GameManager* gm = GameManager::I()) gm->gameData.vibrateOn = on;
        },
        this);
  }
  if (platform::Toggle* t = btnMusic.Get()) {
    // Unlike the settings screen, the reward layer's own sound switch is left alone.
    t->onValueChanged.AddListener(
        [](bool on) {
          if (GameManager* gm = GameManager::I()) gm->gameData.soundOn = on;
          flow::ApplyMusicSwitch(on);
        },
        this);
  }
  if (platform::Button* b = btnMain.Get()) {
    b->onClick.AddListener(
        [] {
          flow::DestroyGameScreen(false);
          Hide();
          UIMain::Show();
        },
        this);
  }
}

// ---- restart ----

void PopupRestart::OnEnable() {
  auto& control = ScreenLinks::GameScreenControl();
  // The control link may be empty when no game screen has set it; the goal then reads 0.
  if (platform::Text* t = goal.Get()) t->SetText(std::to_string(control ? control->Goal() : 0));
  GameManager* gm = GameManager::I();
  if (platform::Text* t = now.Get()) t->SetText(std::to_string(gm ? gm->gameData.curScore : 0));
  flow::PlayClip(flow::kRestartClip);
}

void PopupRestart::Start() {
  // Close is wired to the reset as well, so there is no way to dismiss this pop-up and keep the
  // run.
  for (platform::Button* b : {again.Get(), close.Get()}) {
    if (b) b->onClick.AddListener([this] { RestartFromFirstLevel(); }, this);
  }
}

void PopupRestart::RestartFromFirstLevel() {
  if (GameManager* gm = GameManager::I()) {
    gm->gameData.levelIndex = 0;
    gm->gameData.score = 0;
  }
  Hide();
  flow::DestroyGameScreen(false);
  UIMain::Show();
}

// ---- first-game guide ----

void PopupGuide::Awake() {
  flow::SetCanTap(false);
  if (platform::Button* b = OK.Get()) b->onClick.AddListener([this] { OnOK(); }, this);
}

void PopupGuide::OnOK() {
  // This triggers OnDisable, which opens the slot, so it must come before Destroy makes
  // IsPendingDestroy a reason to return early.
  gameObject().SetActive(false);
  flow::SetCanTap(true);
  platform::Destroy(&gameObject(), kRemoveDelay);
}

void PopupGuide::OnDisable() {
  // Not when the scene itself goes away.
  if (gameObject().IsPendingDestroy()) return;
  GameServices::OpenSlot();
}

}  // namespace game
