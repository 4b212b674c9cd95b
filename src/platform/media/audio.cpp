#include "platform/media/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/media/audio_silent.h"

namespace platform {
namespace {

std::unique_ptr<AudioBackend>& CurrentSlot() {
  static std::unique_ptr<AudioBackend> current;
  return current;
}

}  // namespace

float ClampVolume(float volume) {
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float ClampPitch(float pitch) {
  return std::isnan(pitch) ? 1.0f : std::clamp(pitch, VoiceOptions::kMinPitch, VoiceOptions::kMaxPitch);
}

AudioBackend& CurrentAudio() {
  auto& current = CurrentSlot();
  if (!current) current = std::make_unique<SilentAudioBackend>();
  return *current;
}

std::unique_ptr<AudioBackend> SetCurrentAudio(std::unique_ptr<AudioBackend> backend) {
  auto& current = CurrentSlot();
  std::unique_ptr<AudioBackend> previous = std::move(current);
  current = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  return previous;
}

ScopedAudioBackend::ScopedAudioBackend(std::unique_ptr<AudioBackend> backend)
    : previous_(SetCurrentAudio(std::move(backend))) {}

ScopedAudioBackend::~ScopedAudioBackend() {
  SetCurrentAudio(std::move(previous_));
}

}  // namespace platform
