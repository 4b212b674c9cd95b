/*
 * Free functions that act on the current game screen, its manager and the audio system. They look
 * these up anew at each call and keep no state, so a missing screen or manager turns a step into
 * nothing. StartGameScreen shows the screen before it reorders the parents, and OpenDocumentLink
 * checks the scheme before it hands the link to the platform.
 */
#include "game/screens/flow_screens.h"

#include <algorithm>
#include <cctype>

#include "frame/audio/game_audio_manager.h"
#include "frame/game_globals.h"
#include "game/board/game_manager.h"
#include "game/board/ui_game.h"
#include "platform/core/log.h"
#include "platform/data/settings.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/system/open_url.h"
#include "platform/text/ascii.h"

namespace game {

namespace flow {

void StartGameScreen() {
  UIGame::Show();
  if (GameManager* gm = GameManager::I()) {
    if (platform::Transform* t = gm->bubbleBombParent.Get()) t->SetAsLastSibling();
    // Moved after the bursts, so under a common parent the explosions end up last.
    if (platform::Transform* t = gm->explosionParent.Get()) t->SetAsLastSibling();
  }
}

void DestroyGameScreen(bool atEndOfFrame) {
  UIGame* screen = UIGame::I();
  if (!screen) return;
  if (atEndOfFrame) {
    platform::Destroy(&screen->gameObject());
  } else {
    // The immediate form is for callers that need the object gone before they go on.
    platform::DestroyImmediate(&screen->gameObject());
  }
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
  std::string scheme = platform::text::ToLowerAscii(link.substr(0, std::min(link.find(':'), link.size())));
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

}  // namespace game
