#pragma once
// Seams to the in-game reward glue that the load panel needs: the reward layer's start-up and the
// utility delay. Tests replace them; the glue installs its own when it lands.
#include <functional>
#include <memory>

namespace game {

class IRewardBridge {
 public:
  virtual ~IRewardBridge() = default;
  // At most one of the two actions comes, later, on the main thread.
  virtual void InitSDK(std::function<void()> success, std::function<void()> fail) = 0;
};

class IGameUtil {
 public:
  virtual ~IGameUtil() = default;
  // Runs `action` once after `seconds` of game time.
  virtual void Delay(float seconds, std::function<void()> action) = 0;
};

struct GameServices {
  // Unset means absent: InitSDK answers nothing; Delay falls back to the delay scheduler.
  static std::shared_ptr<IRewardBridge>& RewardBridge();
  static std::shared_ptr<IGameUtil>& GameUtil();
  static void Delay(float seconds, std::function<void()> action);
};

}  // namespace game
