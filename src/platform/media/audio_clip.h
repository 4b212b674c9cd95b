#pragma once
// A sound clip: the encoded bytes of a WAV, Ogg Vorbis or MPEG audio (MP3) file plus what its headers
// say (channels, sample rate, length). Copies share the bytes. The headers are read when the clip is
// made, so a file that is not one of the three formats fails at once; the samples are decoded by
// the audio backend that plays the clip (the silent backend never decodes them).
//
// Lengths: WAV from the data size (or the sample count of compressed WAV); Ogg Vorbis from the last
// page's granule position; MPEG audio by walking its frames (an Xing/Info frame is not counted), so
// the length may differ from a decoder's by the encoder delay, a few milliseconds.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/media/media_result.h"

namespace platform {

enum class AudioFormat { Wav, OggVorbis, Mpeg };

struct AudioInfo {
  AudioFormat format = AudioFormat::Wav;
  int channels = 0;
  int sampleRate = 0;
  std::int64_t frames = 0;  // samples per channel

  double LengthSeconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// Reads the headers only.
MediaResult<AudioInfo> ProbeAudio(std::span<const std::uint8_t> bytes);

class AudioClip {
 public:
  AudioClip() = default;  // no clip: Empty(), length 0

  static MediaResult<AudioClip> FromBytes(std::vector<std::uint8_t> bytes, std::string name = {});
  // The name is the file name without its extension.
  static MediaResult<AudioClip> FromFile(const std::filesystem::path& path);
  // A placeholder sound: a sine tone as 16-bit mono WAV with short fades against clicks.
  static AudioClip Tone(double frequencyHz, double seconds, std::string name = "tone", int sampleRate = 22050,
                        double amplitude = 0.4);

  bool Empty() const { return data_ == nullptr; }
  const std::string& Name() const;
  AudioFormat Format() const;
  int Channels() const;
  int SampleRate() const;
  double LengthSeconds() const;
  std::span<const std::uint8_t> Bytes() const;
  // Shared by copies and unique to each clip made; 0 for no clip. Backends key decoded data by it.
  std::uint64_t Id() const;
  // Expires when the last copy of this clip is gone; lets a cache keyed by Id() drop what it decoded.
  std::weak_ptr<const void> Lifetime() const { return data_; }

  friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data_ == b.data_; }

 private:
  struct Data {
    std::uint64_t id = 0;
    std::string name;
    AudioInfo info;
    std::vector<std::uint8_t> bytes;
  };
  std::shared_ptr<const Data> data_;
};

// 16-bit PCM WAV bytes of interleaved samples (clamped to [-1, 1]).
std::vector<std::uint8_t> EncodeWav16(std::span<const float> interleaved, int channels, int sampleRate);

}  // namespace platform
