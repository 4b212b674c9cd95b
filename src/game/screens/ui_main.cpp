/*
 * Offers a first-time player a guide mask on the play button, then wires the play and settings
 * buttons; playing drops the mask and swaps this screen for a new game screen.
 */
#include "game/screens/ui_main.h"

#include <string>

#include "game/ports.h"
#include "game/screens/flow_screens.h"
#include "game/screens/player_data.h"
#include "game/screens/ui_set.h"
#include "platform/data/template.h"
#include "platform/ui/selectable.h"

namespace game {

void UIMain::Start() {
  PlayerData& data = PlayerData::I();
  if (data.Guide() == 0) {
    if (platform::Button* b = play.Get()) {
      ports::ShowGuideMask(b->gameObject(), std::string(kPlayGuide), 0, std::string(kPlayGuideDesc));
    }
    // Set even when the play button is unbound, so the guide is not tried again while this value
    // is kept.
    data.SetGuide(1);
  }
  if (platform::Button* b = play.Get()) b->onClick.AddListener([this] { OnPlay(); }, this);
  if (platform::Button* b = setting.Get()) b->onClick.AddListener([] { UISet::Show(); }, this);
}

void UIMain::OnPlay() {
  ports::HideGuideMask();
  Hide();
  // The old game screen goes before its successor is started.
  flow::DestroyGameScreen(false);
  flow::StartGameScreen();
}

void UIMain::Bind(platform::Binding<UIMain>& b) {
  b.Field("setting", &UIMain::setting).Field("play", &UIMain::play);
}
BG_REGISTER_COMPONENT(UIMain);

}  // namespace game
