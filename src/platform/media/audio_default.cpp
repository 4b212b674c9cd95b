/*
 * Supplies the silent backend as the default, owned by the caller.
 */
#include "platform/media/audio.h"
#include "platform/media/audio_silent.h"

namespace platform {

std::unique_ptr<AudioBackend> MakeDefaultAudioBackend() {
  return std::make_unique<SilentAudioBackend>();
}

}  // namespace platform
