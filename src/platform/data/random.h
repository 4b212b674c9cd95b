#pragma once
// The game's random source: seedable, injectable, with the engine's range rules. Int ranges
// exclude the maximum, float ranges include both ends. Generators that the game creates on the fly
// (shuffles, picks) take their seeds from the current source, so a seeded run repeats.
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>

namespace platform {

class Random {
 public:
  using result_type = std::uint32_t;  // usable as a standard random bit generator

  // Seeded from the operating system's entropy.
  Random();
  explicit Random(std::uint64_t seed);
  virtual ~Random() = default;

  // The process-wide source; nullptr puts a fresh entropy-seeded one in place.
  static Random& Current();
  static void SetCurrent(std::shared_ptr<Random> source);
  // A new generator seeded from the current source.
  static Random Derive() { return Random(Current().NextSeed()); }

  void Seed(std::uint64_t seed);
  // Uniform in [minInclusive, maxExclusive). Equal bounds give that value; when the first bound is
  // the larger one the result lies in (maxExclusive, minInclusive]: the first bound stays the
  // reachable one.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [min, max], both ends reachable; the bounds may come in either order.
  float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1], both ends reachable.
  float Value();
  // A seed for another generator.
  std::uint64_t NextSeed();
  // Uniform in [0, bound); bound 0 gives 0.
  std::uint32_t Below(std::uint32_t bound);

  // Fisher-Yates shuffle drawing from this source.
  template <class It>
  void Shuffle(It first, It last) {
    auto n = std::distance(first, last);
    for (auto i = n - 1; i > 0; --i) {
      auto j = static_cast<decltype(i)>(Below(static_cast<std::uint32_t>(i + 1)));
      using std::swap;
      swap(first[i], first[j]);
    }
  }

  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
  result_type operator()() { return NextUInt32(); }

  // The raw stream; tests may override it to script values.
  virtual std::uint32_t NextUInt32();

 private:
  std::uint64_t NextUInt64();
  std::uint64_t state_[4];
};

}  // namespace platform
