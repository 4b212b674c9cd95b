#pragma once
// Seams to the in-game reward glue that the board and the game's start-up call: the coin tables,
// the per-pop hit count, the collect block's state and the handset vibration. The glue installs
// its own when it lands; until then they do nothing, answer false, or (vibration) go straight to
// the platform's haptics.
#include <memory>

namespace game {

class IGameConfig {
 public:
  virtual ~IGameConfig() = default;
  // Makes sure the coin tables are built.
  virtual void Init() = 0;
};

class ISDKManager {
 public:
  virtual ~ISDKManager() = default;
  // One pop, after the collect block stopped collecting; true when it showed a level guide.
  virtual bool OnHit(bool finish) = 0;
};

class IRewardBlocks {
 public:
  virtual ~IRewardBlocks() = default;
  // The collect block exists and is collecting now.
  virtual bool Collecting() = 0;
};

class IVibrateUtil {
 public:
  virtual ~IVibrateUtil() = default;
  virtual void Vibrate(int milliseconds) = 0;
};

struct RewardSeams {
  static std::shared_ptr<IGameConfig>& GameConfig();
  static std::shared_ptr<ISDKManager>& SDKManager();
  static std::shared_ptr<IRewardBlocks>& Blocks();
  static std::shared_ptr<IVibrateUtil>& Vibrator();

  static void GameConfigInit();
  static bool OnHit(bool finish);
  static bool Collecting();
  static void Vibrate(int milliseconds);

  // Forgets every installed seam (tests).
  static void Reset();
};

}  // namespace game
