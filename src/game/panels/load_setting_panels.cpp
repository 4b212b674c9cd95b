/*
 * Runs the loading panel and wires up the buttons of the settings panel. PanelLoad::OnInit calls
 * StartInitSDK, which retries until there is a network and then lets ConnectToServer ask for the
 * start-up; the answer sets sdkLoaded_. Update reads that flag, fills the bar and closes the panel
 * once the bar is full and the answer is in.
 */
#include "game/panels/load_setting_panels.h"

#include "frame/audio/au_manager.h"
#include "frame/locale/localization.h"
#include "game/panels/panel_manager.h"
#include "game/panels/panel_node.h"
#include "game/ports.h"
#include "platform/core/engine.h"
#include "platform/data/template.h"
#include "platform/net/reachability.h"
#include "platform/system/open_url.h"
#include "platform/ui/graphic.h"

namespace game {

using platform::Image;

// Each controller registers itself beside its class; this runs them all.
BG_REGISTRARS(game_panels);

void RegisterPanelControllers() {
  bg_registrars_game_panels();
}

BG_REGISTER_PANEL(PanelLoad);
BG_REGISTER_PANEL(PanelSetting);

void PanelLoad::OnInit() {
  UIElement& bar = module->Find(kBarPath);
  bar.AliasAs(kBarAlias);
  loadProgress_ = bar.GetComponent<Image>();
  // Update only adds to fillAmount, so the bar has to start from 0.
  if (Image* img = loadProgress_.Get()) img->fillAmount = 0;
  StartInitSDK();
}

std::string NetworkErrorText() {
  return frame::Localization::t("network_error", frame::Localization::t("wifi"),
                                frame::Localization::t("mobile_data"),
                                frame::Localization::t("airplane_mode"));
}

void PanelLoad::StartInitSDK() {
  if (platform::Network::Reachability() != platform::NetworkReachability::NotReachable) {
    ConnectToServer();
    return;
  }
  // Past the limit the modal replaces the timed retry. retry_ is not reset here, so a confirm that
  // still finds no network brings the modal straight back.
  if (retry_ > kMaxRetries) {
    PanelNode& modal =
        PanelManager::ShowModal(NetworkErrorText(), false, "", frame::Localization::t(kRetryKey));
    modal.OnConfirm(RetryAction());
    return;
  }
  Delay(1.0f, RetryAction());
  ++retry_;
}

std::function<void()> PanelLoad::RetryAction() {
  // the controller goes with its node, which a reset manager drops while these wait
  std::weak_ptr<void> alive = alive_;
  return [this, alive] {
    if (!alive.expired()) StartInitSDK();
  };
}

void PanelLoad::ConnectToServer() {
  // With the port unset nothing sets sdkLoaded_, so the panel stays open even when the bar is
  // full.
  if (!ports::InitSDK.IsSet()) return;
  // The callbacks share ownership of the flag, so an answer that comes after the panel has gone
  // still writes to a live object.
  std::shared_ptr<bool> loaded = sdkLoaded_;
  // a start-up failure counts as an answer too
  ports::InitSDK([loaded] { *loaded = true; }, [loaded] { *loaded = true; });
}

void PanelLoad::Update() {
  if (Image* img = loadProgress_.Get(); img && !loadingFinished_) {
    // Until the answer comes the bar gains 0.3 a second, about 3.3 seconds from empty to full;
    // afterwards it gains 0.1 a frame, about ten frames.
    img->fillAmount += *sdkLoaded_ ? 0.1f : platform::Time::deltaTime() * 0.3f;
    if (img->fillAmount >= 1.0f) {
      loadProgress_.Reset();
      loadingFinished_ = true;
    } else {
      return;
    }
  }
  if (!loadingFinished_) return;
  // The bar can fill before the answer comes, so this is tested on later frames too; loadOver_
  // keeps ClosePanel to one call.
  if (*sdkLoaded_ && !loadOver_) {
    loadOver_ = true;
    PanelManager::ClosePanel(kPanelName, false);
  }
}

void PanelSetting::OnInit() {
  // Wraps an action so that the manager is looked up at each click and not captured; without one
  // the click does nothing.
  auto au = [](auto fn) {
    return [fn] {
      if (frame::AuManager* m = frame::AuManager::Instance()) fn(*m);
    };
  };
  module->Find(kMusicPath)
      .AliasAs(kMusicAlias)
      .OnClick(au([](frame::AuManager& m) { m.ChangeMusicStatus(-1); }), false, false, false);
  module->Find(kVibratePath)
      .AliasAs(kVibrateAlias)
      .OnClick(au([](frame::AuManager& m) { m.ChangeVibrateStatus(-1); }), false, false, false);
  // the sound switch also toggles music
  module->Find(kSoundPath)
      .AliasAs(kSoundAlias)
      .OnClick(au([](frame::AuManager& m) {
                 m.ChangeSoundStatus(-1);
                 m.ChangeMusicStatus(-1);
               }),
               false, false, false);
  if (frame::AuManager* m = frame::AuManager::Instance()) {
    // The image is added to those the manager already has instead of taking their place.
    if (Image* i = module->Find(kMusicAlias).GetComponent<Image>()) m->SetImgMusic(m->ImgMusic() + i);
    if (Image* i = module->Find(kSoundAlias).GetComponent<Image>()) m->SetImgSound(m->ImgSound() + i);
    if (Image* i = module->Find(kVibrateAlias).GetComponent<Image>()) m->SetImgVibrate(m->ImgVibrate() + i);
  }
  module->Find(kFourthPath).AliasAs(kOtherAlias).OnClick([] {}, false, false, false);
  for (std::string_view p : {kLinkPath, kLinkPath2}) {
    module->Find(p).OnClick([] { platform::UrlOpener::Open(kLink); }, true, false, false);
  }
  PanelNode* node = module;
  // The click handlers hold a plain pointer to the node, so they test this weak pointer before
  // using it.
  std::weak_ptr<void> alive = module->Alive();
  for (std::string_view p : {kClosePath, kClosePath2}) {
    module->Find(p).OnClick(
        [node, alive] {
          if (!alive.expired()) node->ClosePanel(false);
        },
        true, false, false);
  }
}

}  // namespace game
