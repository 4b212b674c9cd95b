#pragma once
// Named timers counting down in tenths of a second, and their registry, which the frame loop
// advances in fixed steps of 0.1 s. Offline countdowns also credit the whole periods that passed
// while the app was closed; they keep the start of their current period (server seconds) in the
// player data's offline list, reached through OfflineStore.
//
// A step walks the countdowns registered when it began, so a callback may add countdowns. Main
// thread only; countdowns live for the process.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"

namespace platform {
class Text;
class Image;
}  // namespace platform

namespace frame {

// Where offline period starts are kept (the player data's offline list).
struct OfflineStore {
  std::function<std::int64_t(const std::string& key, std::int64_t defVal)> get;
  std::function<void(const std::string& key, std::int64_t value)> set;
};

class CountDown {
 public:
  using Callback = std::function<void(CountDown&)>;

  CountDown(std::string pName, float pCD, platform::Text* pTxt, platform::Image* pFillObj, Callback pOnFinish,
            Callback pOnUpdate);

  // -1 means "not given" for either argument.
  void Start(float pCD = -1, float instantFinishWithDelay = -1);
  void StartOne(float pCD) { Start(-1, pCD); }
  void Restart();
  void Stop();
  void Pause();
  void Resume();
  void Reset();
  void init(float pCD);
  void SetRemain(float remain);
  void Acc(float offset);
  void AccToFinish() { Acc(9999); }
  void Stash(float pCD);
  void Unstash();
  void SetShortest(bool p);
  void SetDays(bool p);
  void SetFillAsc(bool p) { fillAscending_ = p; }
  void SetDelayFinish(bool p) { delayFinish_ = p; }
  void SetTxt(platform::Text* pTxt);
  // Points the countdown at another fill image (a rebuilt screen's), keeping its time.
  void SetFill(platform::Image* pFill);
  void SetFinish(Callback pOnFinish);
  float GetElapse() const { return static_cast<float>(full - remaining) / 10.0f; }
  bool IsRunning() const { return running_ && (remaining >= 1 || finishPending_); }
  void Update(float dt);

  const std::string& Name() const { return name_; }
  bool IsOffline() const { return offline_; }

  // Read and written directly by the reward layer, in tenths.
  std::int32_t full = 1;
  std::int32_t remaining = 0;

 private:
  friend class CountDownManager;
  static std::int32_t Tenths(float seconds);
  void Refresh(std::int32_t value);
  void RedrawFill(std::int32_t value);
  void Finish();

  std::string name_;
  std::int32_t stashedFull_ = -1;
  std::int32_t tick_ = 0;
  bool shortest_ = false;
  bool days_ = false;
  bool offline_ = false;
  bool running_ = false;
  bool finishPending_ = false;
  bool runningBeforePause_ = false;
  bool stampOnStart_ = false;
  platform::Ref<platform::Text> text_;
  platform::Ref<platform::Image> fill_;
  Callback onFinish_;
  Callback onUpdate_;
  bool fillAscending_ = false;
  bool delayFinish_ = false;
};

class CountDownManager {
 public:
  using OfflineFinish = std::function<void(CountDown&, std::int32_t periods, bool atStart)>;

  static CountDown* Add(const std::string& pName, float pCD, platform::Text* pTxt, platform::Image* pFillObj,
                        CountDown::Callback onFinish = nullptr, CountDown::Callback onUpdate = nullptr);
  static CountDown* Add(const std::string& pName, float pCD, platform::Text* pTxt,
                        CountDown::Callback onFinish = nullptr, CountDown::Callback onUpdate = nullptr) {
    return Add(pName, pCD, pTxt, nullptr, std::move(onFinish), std::move(onUpdate));
  }
  static CountDown* AddOrReplace(const std::string& pName, float pCD, platform::Text* pTxt,
                                 CountDown::Callback onFinish, CountDown::Callback onUpdate);
  static CountDown* AddOffline(const std::string& pName, float pCD, std::int64_t maxOffline,
                               platform::Text* pTxt, OfflineFinish onFinish);
  static void Start(const std::string& pName);
  static CountDown* Get(const std::string& pName);
  // The per-frame drive, with the frame's time.
  static void Update(float frameSeconds);
  // The per-frame drive with the engine's frame time.
  static void Update();

  static void SetOfflineStore(OfflineStore store);
  static float Accumulator();
  // Forgets every countdown and the accumulator (tests).
  static void Clear();

 private:
  friend class CountDown;
  static std::int64_t GetOffline(const std::string& key);
  static void SetOffline(const std::string& key, std::int64_t value);
};

}  // namespace frame
