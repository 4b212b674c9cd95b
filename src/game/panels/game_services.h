#pragma once
// Seams to the in-game reward glue that the game's panels and screens need: the reward layer's
// start-up, the utility delay and the glue's own modal dialog. Tests replace them; the glue
// installs its own when it lands.
#include <functional>
#include <memory>
#include <string>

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
  // The glue's modal dialog (not the panel manager's): `content`, a confirm button that closes it
  // and runs `confirm`, and a cancel button when `showCancel`.
  virtual void ShowModal(const std::string& content, std::function<void()> confirm, bool showCancel) = 0;
};

struct GameServices {
  // Unset means absent: InitSDK answers nothing; Delay falls back to the delay scheduler.
  static std::shared_ptr<IRewardBridge>& RewardBridge();
  static std::shared_ptr<IGameUtil>& GameUtil();
  static void Delay(float seconds, std::function<void()> action);
  // Without the glue the dialog cannot be shown: one warning, and `confirm` never runs.
  static void ShowModal(const std::string& content, std::function<void()> confirm, bool showCancel);
};

}  // namespace game
