#pragma once
// Pop-ups over the game screen: pause (replay, continue, main screen, sound and vibration
// switches), restart (ends a lost run and sends the progress back to the first level) and the
// first-game guide that hands over to the reward layer's wheel. Pause and guide turn taps on
// bubbles off while they are up; the restart pop-up comes after the level has ended.
#include <string_view>

#include "frame/singleton.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class Text;
class Toggle;
}  // namespace platform

namespace game {

class PopupPause : public frame::Singleton<PopupPause> {
 public:
  static constexpr std::string_view kClassName = "PopupPause";

  platform::Ref<platform::Button> btnAgain;
  platform::Ref<platform::Button> btnContinue;
  platform::Ref<platform::Button> btnMain;
  platform::Ref<platform::Button> btnClose;
  platform::Ref<platform::Toggle> btnShake;
  platform::Ref<platform::Toggle> btnMusic;

  // Shown: the switches take the game data's state (running their handlers from the second
  // showing on) and taps stop; hidden: taps come back.
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
};

class PopupRestart : public frame::Singleton<PopupRestart> {
 public:
  static constexpr std::string_view kClassName = "PopupRestart";

  platform::Ref<platform::Text> goal;
  platform::Ref<platform::Text> now;
  platform::Ref<platform::Button> again;
  platform::Ref<platform::Button> close;

  void OnEnable() override;
  void Start() override;
  // Level index and committed score back to 0 (PlayerData.CurLevel stays), then the main screen.
  void RestartFromFirstLevel();
};

class PopupGuide : public frame::Singleton<PopupGuide> {
 public:
  static constexpr std::string_view kClassName = "PopupGuide";
  static constexpr float kRemoveDelay = 1.0f;

  platform::Ref<platform::Button> OK;

  void Awake() override;
  // Every deactivation (OK or Hide) opens the reward layer's wheel.
  void OnDisable() override;
  void OnOK();
};

}  // namespace game
