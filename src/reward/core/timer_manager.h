#pragma once
// The reward layer's timers: callbacks after a delay, repeatedly or a number of times. One table
// runs on game time and is ticked every frame by the host object; the other runs on unscaled time
// and only where a caller ticks it.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace reward {

struct Tick {
  std::int32_t tid = 0;
  float start = 0;         // absolute due time on the table's time base
  std::int32_t count = 0;  // runs left: 1 = one more; 0 = endless
  float interval = 0;
  std::function<void()> cbfunc;
  bool pause = false;
  bool fix = false;  // survives CancelAllTime
};

class TimerManager {
 public:
  static TimerManager& Instance();
  static void Reset();

  // Game-time timer; `start` 0 means one interval after the last pass. 0 when rejected.
  std::int32_t CallActionDelta(std::function<void()> func, float interval, std::int32_t count, float start);
  // Unscaled-time timer; rejects a negative start too.
  std::int32_t CallActionDelay(std::function<void()> func, float interval, std::int32_t count, float start);

  void DoUpdate();
  void DoFixUpdate();

  void PauseTimer(std::int32_t tid);
  void RecoverTimer(std::int32_t tid);
  void SetFixTimerStatus(std::int32_t tid, bool value);
  void DeleteTimer(std::int32_t tid);
  bool ContainTimer(std::int32_t tid) const;
  // The timer's runs left (0 for an endless one); nothing when neither table holds it.
  std::optional<std::int32_t> RunsLeft(std::int32_t tid) const;
  void PauseAllTimer();
  void RecoverAllTimer();
  void CancelAllTime();
  void UpdateTimeStamp();
  bool Init();

 private:
  using Table = std::map<std::int32_t, Tick>;  // ids only grow, so id order is insertion order
  const Tick* FindTick(std::int32_t tid) const;
  Tick* FindTick(std::int32_t tid);
  void Pass(Table& table, std::mutex& lock, float now, std::vector<std::int32_t>& snapshot,
            std::vector<std::int32_t>& removals);

  Table tickDict;
  Table deltaTickDic;
  static std::mutex locker;
  static std::mutex deltaTickDicLocker;
  float deltaTime = 0;
  float unscaledTime = 0;
  std::int32_t timerid = 0;
  std::vector<std::int32_t> dellistInUpdate, templistInUpdate;
  std::vector<std::int32_t> delListInFixedUpdate, tempListInFixedUpdate;
};

}  // namespace reward
