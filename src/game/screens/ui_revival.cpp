/*
 * Gives the player five seconds to take a rewarded ad and go on to a new game screen; skipping or
 * running out of time leads to the restart pop-up. OnEnable resets the offer and Update runs the
 * clock. The pending flag ties them to the ad: OnContinue raises it, Update stands still while it
 * is up, and either answer lowers it.
 */
#include "game/screens/ui_revival.h"

#include <algorithm>
#include <cmath>

#include "game/ports.h"
#include "game/screens/flow_screens.h"
#include "game/screens/popup_restart.h"
#include "platform/core/engine.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace game {

// Clamped at 0, then rounded up: 4.2 shows 5, 0.1 shows 1 and -0.3 shows 0.
std::string UIRevival::CountdownText(float remaining) {
  return std::to_string(static_cast<int>(std::ceil(std::max(remaining, 0.0f))));
}

void UIRevival::OnEnable() {
  remaining_ = kSeconds;
  adPending_ = false;
  if (platform::Text* t = text.Get()) t->SetText(CountdownText(remaining_));
  if (platform::Image* i = image.Get()) i->fillAmount = 1;
  flow::PlayClip(flow::kRevivalClip);
}

void UIRevival::Start() {
  if (platform::Button* b = btnContinue.Get()) b->onClick.AddListener([this] { OnContinue(); }, this);
  if (platform::Button* b = btnSkip.Get()) b->onClick.AddListener([this] { OnSkip(); }, this);
}

void UIRevival::Update() {
  // A rewarded ad runs far longer than the countdown: hold it until the ad answers.
  if (adPending_) return;
  remaining_ -= platform::Time::deltaTime();
  if (remaining_ <= 0) {
    OnSkip();
    // OnSkip has already hidden this screen, so the text and the fill are left alone.
    return;
  }
  if (platform::Text* t = text.Get()) t->SetText(CountdownText(remaining_));
  // With 2 of the 5 seconds left the fill is 0.4.
  if (platform::Image* i = image.Get()) i->fillAmount = remaining_ / kSeconds;
}

void UIRevival::OnContinue() {
  if (adPending_) return;
  adPending_ = true;
  // The answer comes later: act only while this screen is still up.
  platform::Ref<UIRevival> self(*this);
  AdPlay(
      std::string(kAdPlacement), kRewardedAd,
      [self] {
        UIRevival* s = self.Get();
        // An answer that finds the flag already lowered is dropped, so a repeated success does not
        // start a second game.
        if (!s || !s->adPending_) return;
        s->adPending_ = false;
        if (!s->gameObject().activeInHierarchy()) return;
        flow::DestroyGameScreen(false);
        Hide();
        flow::StartGameScreen();
      },
      [self] {
        // The countdown resumes from where it stopped, and the player may ask for an ad again.
        if (UIRevival* s = self.Get()) s->adPending_ = false;
      });
}

void UIRevival::OnSkip() {
  Hide();
  PopupRestart::Show();
}

void UIRevival::Bind(platform::Binding<UIRevival>& b) {
  b.Field("image", &UIRevival::image)
      .Field("text", &UIRevival::text)
      .Field("btnContinue", &UIRevival::btnContinue)
      .Field("btnSkip", &UIRevival::btnSkip);
}
BG_REGISTER_COMPONENT(UIRevival);

}  // namespace game
