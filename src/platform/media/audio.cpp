/*
 * Keeps the process-wide audio backend in one static slot, filled with the default on first use
 * and swapped by SetCurrentAudio.
 */
#include "platform/media/audio.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

std::unique_ptr<AudioBackend>& CurrentSlot() {
  static std::unique_ptr<AudioBackend> current;
  return current;
}

}  // namespace

float ClampVolume(float volume) {
  // std::clamp would hand NaN straight back, so it is caught first and becomes silence.
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float ClampPitch(float pitch) {
  return std::isnan(pitch) ? 1.0f : std::clamp(pitch, VoiceOptions::kMinPitch, VoiceOptions::kMaxPitch);
}

AudioBackend& CurrentAudio() {
  auto& current = CurrentSlot();
  if (!current) current = MakeDefaultAudioBackend();
  return *current;
}

std::unique_ptr<AudioBackend> SetCurrentAudio(std::unique_ptr<AudioBackend> backend) {
  auto& current = CurrentSlot();
  std::unique_ptr<AudioBackend> previous = std::move(current);
  current = backend ? std::move(backend) : MakeDefaultAudioBackend();
  return previous;
}

ScopedAudioBackend::ScopedAudioBackend(std::unique_ptr<AudioBackend> backend)
    : previous_(SetCurrentAudio(std::move(backend))) {}

ScopedAudioBackend::~ScopedAudioBackend() {
  // A null previous_, when no backend was in use before, installs a fresh default one.
  SetCurrentAudio(std::move(previous_));
}

}  // namespace platform
