#include "frame/audio/registration.h"

#include "platform/data/template.h"

namespace frame {

// Each audio and pointer component registers itself in its own source; this runs them all.
BG_REGISTRARS(frame_audio);

void RegisterAudioComponents() {
  bg_registrars_frame_audio();
}

}  // namespace frame
