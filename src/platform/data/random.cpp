/*
 * Generates random numbers from a 256-bit state that Seed fills from one 64-bit seed. Ranges,
 * floats and seeds for other generators all draw through the virtual NextUInt32, so an override of
 * it controls them all. One process-wide source sits behind a mutex and is created when first
 * asked for.
 */
#include "platform/data/random.h"

#include <mutex>
#include <random>

namespace platform {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
  // k must lie between 1 and 63, since shifting by 64 is undefined.
  return (x << k) | (x >> (64 - k));
}

std::uint64_t EntropySeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

struct CurrentSource {
  std::mutex mutex;
  std::shared_ptr<Random> source;
};

CurrentSource& State() {
  // A function-local static, so it is ready even when other static objects ask for it during
  // start-up.
  static CurrentSource state;
  return state;
}

}  // namespace

Random::Random() : Random(EntropySeed()) {}

Random::Random(std::uint64_t seed) {
  Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
  // SplitMix advances the local seed on each call, so the four words differ. This also makes seed
  // 0 usable: xoshiro would stay at zero forever from an all-zero state.
  for (auto& s : state_) s = SplitMix(seed);
}

Random& Random::Current() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.source) s.source = std::make_shared<Random>();
  return *s.source;
}

void Random::SetCurrent(std::shared_ptr<Random> source) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.source = std::move(source);
}

// xoshiro256**: fast, small state, and the same sequence on every platform.
std::uint64_t Random::NextUInt64() {
  const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

std::uint32_t Random::NextUInt32() {
  return static_cast<std::uint32_t>(NextUInt64() >> 32);
}

std::uint64_t Random::NextSeed() {
  return (static_cast<std::uint64_t>(NextUInt32()) << 32) | NextUInt32();
}

std::uint32_t Random::Below(std::uint32_t bound) {
  if (bound == 0) return 0;
  // Lemire's multiply-and-reject: no modulo bias.
  std::uint64_t m = static_cast<std::uint64_t>(NextUInt32()) * bound;
  // The high half of the product is the result, the low half decides on rejection. With bound 6, a
  // draw of 0x80000001 gives high 3 and low 6, so 3 is returned.
  auto low = static_cast<std::uint32_t>(m);
  if (low < bound) {
    // Negating the unsigned bound gives 2^32 - bound, so this is 2^32 mod bound, 4 for bound 6. A
    // draw of 0x80000000 has low 0 and is drawn again.
    const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextUInt32()) * bound;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<std::uint32_t>(m >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
  // Draws nothing, so equal bounds do not advance the sequence.
  if (minInclusive == maxExclusive) return minInclusive;
  if (minInclusive < maxExclusive) {
    // Computed in 64 bits because the distance between two ints can exceed the int range.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
  }
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(minInclusive) - maxExclusive);
  // Counts down from the first bound: Range(5, 2) gives 5, 4 or 3.
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) - Below(span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
  return static_cast<float>(NextUInt32() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  float t = Value();
  float v = minInclusive + (maxInclusive - minInclusive) * t;
  // Rounding may overshoot by one ulp; keep the result inside the bounds.
  float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
  float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
  if (t == 1.0f) return maxInclusive;
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace platform
