/*
 * Loads the sound and vibration flags into the toggles at each showing and holds bubble taps off
 * from OnEnable to OnDisable. Start wires the controls: replay and main tear down the game screen
 * before moving on, while continue and close only hide the pop-up. Each toggle writes its flag
 * back to the game data and saves it.
 */
#include "game/screens/popup_pause.h"

#include "game/board/game_manager.h"
#include "game/screens/flow_screens.h"
#include "game/screens/ui_main.h"
#include "platform/data/template.h"
#include "platform/ui/selectable.h"

namespace game {

void PopupPause::OnEnable() {
  if (GameManager* gm = GameManager::I()) {
    // Both flags are read before either toggle is set, because SetIsOn can run the handlers from
    // Start, which write to the same gameData.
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
          flow::DestroyGameScreen(false);
          // Hiding before the new game screen starts lets OnDisable give taps back first.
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
          if (GameManager* gm = GameManager::I()) {
            gm->gameData.vibrateOn = on;
            GameManager::Save();
          }
        },
        this);
  }
  if (platform::Toggle* t = btnMusic.Get()) {
    // Unlike the settings screen, the reward layer's own sound switch is left alone.
    t->onValueChanged.AddListener(
        [](bool on) {
          if (GameManager* gm = GameManager::I()) {
            gm->gameData.soundOn = on;
            GameManager::Save();
          }
          // Stands outside the null check, so the music follows the toggle even when there is no
          // GameManager to store the flag.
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

void PopupPause::Bind(platform::Binding<PopupPause>& b) {
  b.Field("btnAgain", &PopupPause::btnAgain)
      .Field("btnContinue", &PopupPause::btnContinue)
      .Field("btnMain", &PopupPause::btnMain)
      .Field("btnClose", &PopupPause::btnClose)
      .Field("btnShake", &PopupPause::btnShake)
      .Field("btnMusic", &PopupPause::btnMusic);
}
BG_REGISTER_COMPONENT(PopupPause);

}  // namespace game
