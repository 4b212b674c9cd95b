/*
 * Plays the click clip when its object is clicked, through GameAudioManager, which drops the
 * request while sound is off.
 */
#include "frame/audio/button_audio.h"

#include "frame/audio/game_audio_manager.h"
#include "frame/game_globals.h"
#include "platform/data/template.h"
#include "platform/media/audio_clip.h"

namespace frame {

void ButtonAudio::OnPointerClick(platform::PointerEventData&) {
  GameAudioManager::Play(GameGlobals::LoadRes<platform::AudioClip>(kClickSound));
}

BG_REGISTER_COMPONENT(ButtonAudio);

}  // namespace frame
