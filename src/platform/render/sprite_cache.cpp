/*
 * Keeps resampled sprites keyed by content, size, phase and tint, with a running byte total beside
 * the map. A caller tries Find first and calls Insert on a miss; both stamp the entry with the
 * frame number, and the evictions decide by that stamp.
 */
#include "platform/render/sprite_cache.h"

#include <bit>

namespace platform {

std::size_t SpriteCache::Hash::operator()(const Key& k) const {
  std::uint64_t h = k.version * 0x9E3779B97F4A7C15ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull + (h >> 29); };
  mix(std::bit_cast<std::uint32_t>(k.u));
  mix(std::bit_cast<std::uint32_t>(k.v));
  mix(std::bit_cast<std::uint32_t>(k.du));
  mix(std::bit_cast<std::uint32_t>(k.dv));
  // The height goes through a 32-bit unsigned cast so that its sign bits cannot spill over the
  // width in the upper half.
  mix(static_cast<std::uint64_t>(k.width) << 32 | static_cast<std::uint32_t>(k.height));
  mix(static_cast<std::uint64_t>(k.tintR) << 48 | static_cast<std::uint64_t>(k.tintG) << 32 |
      static_cast<std::uint64_t>(k.tintB) << 16 | static_cast<std::uint64_t>(k.tintA));
  return static_cast<std::size_t>(h);
}

ResampledSprite* SpriteCache::Find(const Key& key, std::int64_t frame) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.lastUsed = frame;
  return &it->second;
}

// May erase other entries, so pointers from earlier Find calls may dangle afterwards.
ResampledSprite& SpriteCache::Insert(const Key& key, ResampledSprite sprite, std::int64_t frame) {
  const std::size_t bytes = sprite.pixels.size() * sizeof(Rgba);
  // Full: keep only what this frame drew (a frame never needs more than it draws).
  if (bytes_ + bytes > kMaxBytes) EvictBefore(frame);
  if (bytes_ + bytes > kMaxBytes) Clear();
  sprite.lastUsed = frame;
  bytes_ += bytes;
  auto [it, inserted] = entries_.try_emplace(key);
  // The key already existed: its old pixels leave the total before they are replaced.
  if (!inserted) bytes_ -= it->second.pixels.size() * sizeof(Rgba);
  it->second = std::move(sprite);
  return it->second;
}

void SpriteCache::EndFrame(std::int64_t frame) {
  // Sweeps run at least 30 frames apart. A sweep at frame 60 drops entries last used before frame
  // 30.
  if (frame - lastSweep_ < kKeepFrames) return;
  lastSweep_ = frame;
  EvictBefore(frame - kKeepFrames);
}

void SpriteCache::EvictBefore(std::int64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.lastUsed < frame) {
      bytes_ -= it->second.pixels.size() * sizeof(Rgba);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void SpriteCache::Clear() {
  entries_.clear();
  bytes_ = 0;
}

}  // namespace platform
