#pragma once
#include <string_view>

#include "platform/core/scene.h"
#include "platform/ui/event_system.h"

namespace frame {

// Plays the click clip through the game's audio pool: heard only while the game's sound is on.
class ButtonAudio : public platform::Component, public platform::IPointerClickHandler {
 public:
  static constexpr std::string_view kClickSound = "sounds/click";
  void OnPointerClick(platform::PointerEventData& d) override;
};

}  // namespace frame
