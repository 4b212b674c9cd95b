#include "frame/audio/au_manager.h"
#include "frame/audio/buttons.h"
#include "frame/audio/game_audio_manager.h"
#include "platform/data/template.h"
#include "platform/media/audio_source.h"

namespace frame {

void RegisterAudioComponents() {
  using platform::ComponentRegistry;
  using platform::Fields;
  ComponentRegistry::Register<AuManager>(
      "AuManager", [](AuManager& c, Fields& f) { f.Field("musicSource", c.musicSource); });
  ComponentRegistry::Register<GameAudioManager>("GameAudioManager");
  ComponentRegistry::Register<VibrationController>(
      "VibrationController", [](VibrationController& c, Fields& f) { f.Field("vibrate", c.vibrate); });
  ComponentRegistry::Register<ButtonAudio>("ButtonAudio");
  ComponentRegistry::Register<ButtonCustom>("ButtonCustom", [](ButtonCustom& c, Fields& f) {
    f.Field("isOpenClickScale", c.isOpenClickScale)
        .Field("pressScale", c.pressScale)
        .Field("scaleTime", c.scaleTime);
  });
  ComponentRegistry::Register<ButtonEventScale>("ButtonEventScale", [](ButtonEventScale& c, Fields& f) {
    f.Field("pressScale", c.pressScale).Field("normalScale", c.normalScale).Field("scaleTime", c.scaleTime);
  });
  ComponentRegistry::Register<EventListener>("EventListener");
  ComponentRegistry::Register<EventPermeate>(
      "EventPermeate", [](EventPermeate& c, Fields& f) { f.Field("target", c.target); });
}

}  // namespace frame
