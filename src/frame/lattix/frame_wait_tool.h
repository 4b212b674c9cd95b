#pragma once
// A persistent list of timed and conditional waits, counted down once a frame (in the tool's
// Update), and a host on which other code starts its own tasks. Made on first use and kept across
// scene loads.
//
// - A timed wait fires once its time has run out, in the first frame step after it was added at
//   the earliest (a 0 s wait fires in that step).
// - A conditional wait fires on complete when its condition holds, or on failed once its time has
//   run out; a second wait under a uuid that is pending or running is ignored.
// - Waits added by a callback during a step are first counted in the next step.
// - A callback or condition that throws is logged as an error, and that wait counts as finished.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/ordered_map.h"
#include "platform/core/scene.h"

namespace frame {

class FrameWaitTool : public platform::Component {
 public:
  static FrameWaitTool& I();

  void AddWait(std::function<void()> onComplete, float awaitTime);
  void AddWait(std::int32_t uuid, std::function<void()> onComplete, std::function<void()> onFailed,
               std::function<bool()> condition, float maxTime);

  // Run at the start of every frame step, when set.
  std::function<void()> onUpdate;

  // Waits not yet finished, pending ones included.
  std::size_t WaitCount() const { return running_.size() + pending_.size(); }

  void Update() override;

 private:
  enum class Kind : std::int32_t { Timed = 0, Conditional = 1 };
  struct WaitRecord {
    std::int64_t key = 0;
    std::function<void()> onComplete;
    std::function<void()> onFailed;
    std::function<bool()> condition;
    float maxTime = 0;
    float awaitTime = 0;
    Kind kind = Kind::Timed;
  };

  // Timed waits take keys above every 32-bit uuid, so they never block a caller's conditional wait.
  static constexpr std::int64_t kFirstTimedKey = std::int64_t{1} << 32;

  bool Holds(std::int64_t key) const { return running_.Contains(key) || pending_.Contains(key); }
  // Runs one callback; false (with an error line) when it threw.
  static bool Guarded(const std::function<void()>& fn);

  std::vector<std::int64_t> finished_;
  platform::OrderedMap<std::int64_t, WaitRecord> running_;
  platform::OrderedMap<std::int64_t, WaitRecord> pending_;
  std::int64_t nextKey_ = kFirstTimedKey;
};

}  // namespace frame
