#pragma once
// Textured rectangles resampled once to the pixels they cover, for the software renderer: a sprite
// drawn again at the same size, sub-pixel phase and tint blends its cached pixels 1:1 instead of
// sampling its texture per pixel.
//
// A key names everything the resampled pixels depend on: the texture's content (its version, which
// never repeats within the process), the texture coordinate of the first pixel centre and the step
// per pixel, the pixel size and the tint. Entries not used for a while are dropped, and the whole
// cache is bounded in bytes.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/media/texture.h"

namespace platform {

struct ResampledSprite {
  int width = 0;
  int height = 0;
  // Premultiplied and tinted: r, g and b already scaled by a; rows bottom-up.
  std::vector<Rgba> pixels;
  std::int64_t lastUsed = 0;
};

class SpriteCache {
 public:
  struct Key {
    std::uint64_t version = 0;
    float u = 0, v = 0, du = 0, dv = 0;
    int width = 0, height = 0;
    int tintR = 0, tintG = 0, tintB = 0, tintA = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };

  static constexpr std::size_t kMaxBytes = 48u << 20;
  // Frames an entry stays without being drawn.
  static constexpr std::int64_t kKeepFrames = 30;

  // The entry for `key`, or null. Marks it used in `frame`.
  ResampledSprite* Find(const Key& key, std::int64_t frame);
  // Stores a new entry (making room first when the cache is full) and returns it.
  ResampledSprite& Insert(const Key& key, ResampledSprite sprite, std::int64_t frame);
  // Drops entries unused for kKeepFrames frames.
  void EndFrame(std::int64_t frame);
  void Clear();

  std::size_t Size() const { return entries_.size(); }
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Hash {
    std::size_t operator()(const Key& k) const;
  };
  void EvictBefore(std::int64_t frame);

  std::unordered_map<Key, ResampledSprite, Hash> entries_;
  std::size_t bytes_ = 0;
  std::int64_t lastSweep_ = 0;
};

}  // namespace platform
