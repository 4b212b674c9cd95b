/*
 * Ties the settings controls to the stored game data. Start copies the stored switches into the
 * toggles, then adds handlers that write each change back and save it; the music handler also
 * applies it to the sound at once. The handlers look the game manager up anew at every change
 * instead of keeping the pointer Start had.
 */
#include "game/screens/ui_set.h"

#include "frame/audio/au_manager.h"
#include "game/board/game_manager.h"
#include "game/screens/flow_screens.h"
#include "platform/data/template.h"
#include "platform/ui/selectable.h"

namespace game {

void UISet::Start() {
  GameManager* gm = GameManager::I();
  // Set before the handlers exist, so none runs; later changes made elsewhere are not shown.
  if (gm) {
    if (platform::Toggle* t = music.Get()) t->SetIsOnWithoutNotify(gm->gameData.soundOn);
    if (platform::Toggle* t = shake.Get()) t->SetIsOnWithoutNotify(gm->gameData.vibrateOn);
  }
  if (platform::Toggle* t = music.Get()) {
    t->onValueChanged.AddListener(
        [](bool on) {
          if (GameManager* m = GameManager::I()) {
            m->gameData.soundOn = on;
            GameManager::Save();
          }
          // Outside the manager check: without a game manager the sound still switches, but the
          // choice is not saved.
          if (frame::AuManager* au = frame::AuManager::Instance()) au->ChangeSoundStatus(on ? 1 : 0);
          flow::ApplyMusicSwitch(on);
        },
        this);
  }
  if (platform::Toggle* t = shake.Get()) {
    t->onValueChanged.AddListener(
        [](bool on) {
          if (GameManager* m = GameManager::I()) {
            // Stored and saved only; unlike music, nothing else is switched here.
            m->gameData.vibrateOn = on;
            GameManager::Save();
          }
        },
        this);
  }
  if (platform::Button* b = close.Get()) b->onClick.AddListener([] { UISet::Hide(); }, this);
  // Both document buttons share one handler, and either may be unbound.
  for (platform::Button* b : {BtnPrivacy.Get(), BtnTerms.Get()}) {
    if (b) b->onClick.AddListener([] { flow::OpenDocumentLink(); }, this);
  }
}

void UISet::Bind(platform::Binding<UISet>& b) {
  b.Field("music", &UISet::music)
      .Field("shake", &UISet::shake)
      .Field("BtnPrivacy", &UISet::BtnPrivacy)
      .Field("BtnTerms", &UISet::BtnTerms)
      .Field("close", &UISet::close);
}
BG_REGISTER_COMPONENT(UISet);

}  // namespace game
