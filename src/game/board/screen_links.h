#pragma once
// What the board and the game manager need of screens that are built elsewhere: the game screen
// (tiers, animator, bubble list, end-of-level check, score counter), the achievement counter and
// the loading and main screens. Each screen installs an adapter when it lands; without one the
// board carries on with no tiers and the start-up only logs.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/board/bubble_types.h"

namespace platform {
class Animator;
class Transform;
}  // namespace platform

namespace game {

class Bubble;

class IGameScreen {
 public:
  virtual ~IGameScreen() = default;
  virtual const std::vector<BubbleEffect>& BubbleEffects() = 0;
  // Null when the screen has none.
  virtual platform::Animator* Animator() = 0;
  // Takes a bubble out of the screen's list of bubbles on the board.
  virtual void RemoveBubble(const Bubble& bubble) = 0;
  // The next end-of-level check `seconds` from now.
  virtual void PushCheck(float seconds) = 0;
  virtual void ShowScore(std::int32_t amount, const platform::Transform& origin) = 0;
  virtual platform::Transform* ScorePosition() = 0;
  virtual void RefreshScore() = 0;
};

class IAchievementCounter {
 public:
  virtual ~IAchievementCounter() = default;
  virtual void Add(std::int32_t n) = 0;
};

class IStartScreens {
 public:
  virtual ~IStartScreens() = default;
  virtual void ShowLoad() = 0;
  // The loading screen's run; `complete` comes once when it is done.
  virtual void Load(std::function<void()> complete) = 0;
  virtual void HideLoad() = 0;
  virtual void ShowMain() = 0;
};

// What the screens between games need of the game screen. The game screen installs it.
class IGameScreenControl {
 public:
  virtual ~IGameScreenControl() = default;
  // Whether a game screen object exists.
  virtual bool Exists() = 0;
  // Destroys the game screen object at once, or at the end of the frame.
  virtual void Destroy(bool atEndOfFrame) = 0;
  // Shows a new game screen (the old one must be gone); the caller then brings the bursts and
  // explosions to the front.
  virtual void Show() = 0;
  // Of the level in play: bubbles left at its end, its end bonus, its goal.
  virtual std::int32_t RemainCount() = 0;
  virtual std::int32_t EndBonus() = 0;
  virtual std::int32_t Goal() = 0;
};

// What the game screen needs of the screens between games (intro, mask, pause, win, revival).
// The flow screens install it.
class IFlowScreens {
 public:
  virtual ~IFlowScreens() = default;
  virtual void ShowNewLevel(std::int32_t level, std::int32_t goal) = 0;
  virtual void HideMask() = 0;
  virtual void ShowPause() = 0;
  virtual void HidePause() = 0;
  virtual void ShowWin() = 0;
  virtual void ShowRevival() = 0;
};

struct ScreenLinks {
  static std::shared_ptr<IGameScreen>& GameScreen();
  static std::shared_ptr<IAchievementCounter>& Achievement();
  static std::shared_ptr<IStartScreens>& StartScreens();
  static std::shared_ptr<IGameScreenControl>& GameScreenControl();
  static std::shared_ptr<IFlowScreens>& FlowScreens();
  static void Reset();
};

}  // namespace game
