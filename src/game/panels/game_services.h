#pragma once
// Seams to the in-game reward glue that the game's panels and screens need: the reward layer's
// start-up, the utility delay and the glue's own modal dialog. Tests replace them; the glue
// installs its own when it lands.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class GameObject;
}

namespace game {

class IRewardBridge {
 public:
  virtual ~IRewardBridge() = default;
  // At most one of the two actions comes, later, on the main thread.
  virtual void InitSDK(std::function<void()> success, std::function<void()> fail) = 0;

  // --- Screens between games (main, win, revival, pop-ups, achievement counter) ---
  // The defaults answer as the reward layer does when the request fails.
  // A rewarded ad by placement and ad type (0 reward, 1 interstitial, 2 reward2): `success` when it
  // closes, `fail` when it cannot load.
  virtual void AdPlay(const std::string& placement, int adType, std::function<void()> success,
                      std::function<void()> fail) {
    (void)placement;
    (void)adType;
    (void)success;
    if (fail) fail();
  }
  // Opens the reward layer's new lucky wheel.
  virtual void OpenSlot() {}
  // Rewards taken in the achievement's current cycle; 0 when the request fails.
  virtual void GetAchieveData(std::function<void(std::int32_t)> callback) {
    if (callback) callback(0);
  }
  // Pays the reached achievement reward; `done` comes in success and failure alike.
  virtual void ShowAchieveReward(std::function<void()> done) {
    if (done) done();
  }
  // --- end of the screens' block ---
};

class IGameUtil {
 public:
  virtual ~IGameUtil() = default;
  // Runs `action` once after `seconds` of game time.
  virtual void Delay(float seconds, std::function<void()> action) = 0;
  // The glue's modal dialog (not the panel manager's): `content`, a confirm button that closes it
  // and runs `confirm`, and a cancel button when `showCancel`.
  virtual void ShowModal(const std::string& content, std::function<void()> confirm, bool showCancel) = 0;

  // --- Screens between games ---
  // Points the guide mask at `target` after `delay` seconds, with the localised `descKey` (none
  // when empty); nothing when the target is inactive.
  virtual void ShowGuideMask(platform::GameObject& target, const std::string& guideName, float delay,
                             const std::string& descKey) {
    (void)target;
    (void)guideName;
    (void)delay;
    (void)descKey;
  }
  virtual void HideGuideMask() {}
  // --- end of the screens' block ---
};

struct GameServices {
  // Unset means absent: InitSDK answers nothing; Delay falls back to the delay scheduler.
  static std::shared_ptr<IRewardBridge>& RewardBridge();
  static std::shared_ptr<IGameUtil>& GameUtil();
  static void Delay(float seconds, std::function<void()> action);
  // Without the glue the dialog cannot be shown: one warning, and `confirm` never runs.
  static void ShowModal(const std::string& content, std::function<void()> confirm, bool showCancel);

  // --- Screens between games: without the glue these answer as a failed request does ---
  static void AdPlay(const std::string& placement, int adType, std::function<void()> success,
                     std::function<void()> fail);
  static void OpenSlot();
  static void GetAchieveData(std::function<void(std::int32_t)> callback);
  static void ShowAchieveReward(std::function<void()> done);
  static void ShowGuideMask(platform::GameObject& target, const std::string& guideName, float delay,
                            const std::string& descKey);
  static void HideGuideMask();
  // --- end of the screens' block ---
};

}  // namespace game
