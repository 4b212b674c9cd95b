#pragma once
// The first screen: holds the start of play until the reward layer has started and the progress bar
// has filled, then runs the caller's action once.
//
// - Load checks the network, stores the action and starts the progress routine on the screen.
// - Offline: re-checks once a second through the utility delay; after four re-checks every check
//   shows the network-error modal, whose confirm checks again (the counter is never reset, so the
//   modal comes back at once while the device stays offline).
// - Online: starts the reward layer; a failure shows the same modal, whose confirm starts it again.
//   So does a start that throws, and one that has not answered after `loginTimeout` seconds of real
//   time; an answer that comes after its time-out still counts when it is a success, and hides the
//   dialog that asked to retry.
// - The bar grows 0.1 a frame once the reward layer is ready, else 0.01; past 1 it is full.
// - Every frame while active: ready and full, and not yet done, runs the action.
// Answers and delayed re-checks that arrive after the screen is gone do nothing.
#include <functional>
#include <memory>
#include <string_view>

#include "frame/singleton.h"
#include "platform/core/object.h"
#include "platform/core/task.h"

namespace platform {
class Slider;
template <class T>
class Binding;
}  // namespace platform

namespace game {

class UILoad : public frame::Singleton<UILoad> {
 public:
  static constexpr std::string_view kClassName = "UILoad";
  // Re-checks scheduled before the modal takes over.
  static constexpr int kMaxRetries = 3;
  static constexpr float kRecheckSeconds = 1.0f;
  static constexpr float kReadyStep = 0.1f;
  static constexpr float kWaitingStep = 0.01f;
  static void Bind(platform::Binding<UILoad>& b);

  static constexpr float kDefaultLoginTimeout = 20.0f;

  platform::Ref<platform::Slider> slider;
  // Seconds the start of the reward layer may take before the player is asked to retry; 0: no limit.
  float loginTimeout = kDefaultLoginTimeout;

  void Load(std::function<void()> action);
  void CheckNetwork();
  void InitRewardLayer();
  void Update() override;

  int RetryCount() const { return retryCount_; }
  bool RewardLayerReady() const { return rewardLayerReady_; }
  bool BarFull() const { return barFull_; }
  bool Done() const { return done_; }

 private:
  void IELoad();
  platform::Task LoadProgressRoutine();
  void ShowNetError(std::function<void()> confirm);
  struct LoginAttempt;
  platform::Task LoginTimeout(std::shared_ptr<LoginAttempt> attempt, float seconds);

  int retryCount_ = 0;
  bool rewardLayerReady_ = false;
  bool barFull_ = false;
  bool done_ = false;
  // The network-error dialog was asked for and may still be open.
  bool netErrorShown_ = false;
  std::function<void()> action_;
  platform::TaskHandle progress_;
};

}  // namespace game
