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

struct ScreenLinks {
  static std::shared_ptr<IGameScreen>& GameScreen();
  static std::shared_ptr<IAchievementCounter>& Achievement();
  static std::shared_ptr<IStartScreens>& StartScreens();
  static void Reset();
};

}  // namespace game
