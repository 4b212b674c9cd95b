#include "game/screens/flow_screens.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "frame/audio/au_manager.h"
#include "frame/audio/game_audio_manager.h"
#include "frame/game_globals.h"
#include "game/board/game_manager.h"
#include "game/board/reward_seams.h"
#include "game/board/screen_links.h"
#include "game/board/state_event.h"
#include "game/effects/effect_player.h"
#include "game/panels/game_services.h"
#include "game/screens/player_data.h"
#include "game/screens/popups.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/settings.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/system/open_url.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace game {

namespace flow {

void StartGameScreen() {
  auto& control = ScreenLinks::GameScreenControl();
  if (!control) {
    platform::Log::Warning("flow: no game screen to start");
    return;
  }
  control->Show();
  if (GameManager* gm = GameManager::I()) {
    if (platform::Transform* t = gm->bubbleBombParent.Get()) t->SetAsLastSibling();
    if (platform::Transform* t = gm->explosionParent.Get()) t->SetAsLastSibling();
  }
}

void DestroyGameScreen(bool atEndOfFrame) {
  auto& control = ScreenLinks::GameScreenControl();
  if (control && control->Exists()) control->Destroy(atEndOfFrame);
}

void ApplyMusicSwitch(bool on) {
  GameManager* gm = GameManager::I();
  if (!gm || !gm->bgm) return;
  if (platform::AudioSource* source = frame::GameAudioManager::GetAS(gm->bgm)) {
    if (on) {
      source->Play();
    } else {
      source->Stop();
    }
  } else if (on) {
    frame::GameAudioManager::Play(gm->bgm, 1.0f, true);
  }
}

void PlayClip(std::string_view name) {
  if (auto clip = frame::GameGlobals::LoadRes<platform::AudioClip>(name)) frame::GameAudioManager::Play(clip);
}

bool OpenDocumentLink() {
  const std::string link = platform::Settings::Current().GetString(kDocumentLinkKey, kDefaultDocumentLink);
  std::string scheme = link.substr(0, std::min(link.find(':'), link.size()));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") {
    platform::Log::Warning("flow: the document link '" + link + "' is not an http(s) link");
    return false;
  }
  return platform::UrlOpener::Open(link);
}

void SetCanTap(bool on) {
  if (GameManager* gm = GameManager::I()) gm->canTap = on;
}

}  // namespace flow

// ---- main screen ----

void UIMain::Start() {
  PlayerData& data = PlayerData::I();
  if (data.Guide() == 0) {
    if (platform::Button* b = play.Get()) {
      GameServices::ShowGuideMask(b->gameObject(), std::string(kPlayGuide), 0, std::string(kPlayGuideDesc));
    }
    data.SetGuide(1);
  }
  if (platform::Button* b = play.Get()) b->onClick.AddListener([this] { OnPlay(); }, this);
  if (platform::Button* b = setting.Get()) b->onClick.AddListener([] { UISet::Show(); }, this);
}

void UIMain::OnPlay() {
  GameServices::HideGuideMask();
  Hide();
  flow::DestroyGameScreen(false);
  flow::StartGameScreen();
}

// ---- settings ----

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
          if (GameManager* m = GameManager::I()) m->gameData.soundOn = on;
          if (frame::AuManager* au = frame::AuManager::Instance()) au->ChangeSoundStatus(on ? 1 : 0);
          flow::ApplyMusicSwitch(on);
        },
        this);
  }
  if (platform::Toggle* t = shake.Get()) {
    t->onValueChanged.AddListener(
        [](bool on) {
          if (GameManager* m = GameManager::I()) m->gameData.vibrateOn = on;
        },
        this);
  }
  if (platform::Button* b = close.Get()) b->onClick.AddListener([] { UISet::Hide(); }, this);
  for (platform::Button* b : {BtnPrivacy.Get(), BtnTerms.Get()}) {
    if (b) b->onClick.AddListener([] { flow::OpenDocumentLink(); }, this);
  }
}

// ---- level intro ----

void UINewLevel::ShowNewLevel(std::int32_t levelNumber, std::int32_t goal) {
  Show();
  UINewLevel* intro = I();
  if (!intro) return;
  if (platform::Text* t = intro->level.Get()) t->SetText(std::to_string(levelNumber));
  if (platform::Text* t = intro->score.Get()) t->SetText(std::to_string(goal));
}

void UINewLevel::Start() {
  flow::SetCanTap(false);
  platform::Destroy(&gameObject(), kLifetime);
}

void UINewLevel::OnDestroy() {
  flow::SetCanTap(true);
}

// ---- win screen ----

void UIWin::OnEnable() {
  auto& control = ScreenLinks::GameScreenControl();
  if (platform::Text* t = remainingGems.Get())
    t->SetText(std::to_string(control ? control->RemainCount() : 0));
  if (platform::Text* t = rewardScore.Get()) t->SetText(std::to_string(control ? control->EndBonus() : 0));
  flow::PlayClip(flow::kWinClip);

  PlayerData& data = PlayerData::I();
  // CurLevel already names the next level here.
  lastReward_ = RewardSeams::GetWinMoney(data.CurLevel());
  if (platform::Transform* group = transform().Find(kRewardGroupName)) group->gameObject().SetActive(true);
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
  StateEvent::AddEvent(kNextDelay, std::function<void()>([] { flow::StartGameScreen(); }));
}

// ---- revival ----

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
    return;
  }
  if (platform::Text* t = text.Get()) t->SetText(CountdownText(remaining_));
  if (platform::Image* i = image.Get()) i->fillAmount = remaining_ / kSeconds;
}

void UIRevival::OnContinue() {
  if (adPending_) return;
  adPending_ = true;
  // The answer comes later: act only while this screen is still up.
  platform::Ref<UIRevival> self(*this);
  GameServices::AdPlay(
      std::string(kAdPlacement), kRewardedAd,
      [self] {
        UIRevival* s = self.Get();
        if (!s || !s->adPending_) return;
        s->adPending_ = false;
        if (!s->gameObject().activeInHierarchy()) return;
        flow::DestroyGameScreen(false);
        Hide();
        flow::StartGameScreen();
      },
      [self] {
        if (UIRevival* s = self.Get()) s->adPending_ = false;
      });
}

void UIRevival::OnSkip() {
  Hide();
  PopupRestart::Show();
}

}  // namespace game
