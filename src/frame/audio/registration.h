#pragma once
// Registers the audio and pointer components as template types under their class names, with
// their authored fields (ButtonCustom: its own three; the button fields are the UI toolkit's);
// calling it again is harmless.
namespace frame {

void RegisterAudioComponents();

}  // namespace frame
