#pragma once
// Seams to the in-game reward glue that the board and the game's start-up call: the coin tables,
// the per-pop hit count, the collect block's state and the handset vibration. The glue installs
// its own when it lands; until then they do nothing, answer false, or (vibration) go straight to
// the platform's haptics.
#include <cstdint>
#include <memory>

namespace platform {
class Transform;
}

namespace game {

class IGameConfig {
 public:
  virtual ~IGameConfig() = default;
  // Makes sure the coin tables are built.
  virtual void Init() = 0;

  // --- Screens between games ---
  // Coins for a won level, drawn at random from its band.
  virtual std::int32_t GetWinMoney(std::int32_t level);
  // --- end of the screens' block ---
};

class ISDKManager {
 public:
  virtual ~ISDKManager() = default;
  // One pop, after the collect block stopped collecting; true when it showed a level guide.
  virtual bool OnHit(std::int32_t finish) = 0;
  // A level attempt began (its level number), 0.5 s after the game screen started.
  virtual void OnStartGame(std::int32_t level) { (void)level; }
  // The game screen was made; the glue finds its balance labels and buttons under `screen`.
  virtual void OnInitDiamond(platform::Transform& screen) { (void)screen; }
  // The win screen was shown.
  virtual void OnWin() {}
};

// What the game screen needs of the reward layer beside the glue: its boxes, feature gates, blocks,
// its button on the game screen and the utility's node. Defaults answer as an absent layer would.
class IGameRewards {
 public:
  virtual ~IGameRewards() = default;
  virtual void RemoveBubbleBox() {}
  virtual void RemoveFloatBox() {}
  // Whether the reward feature of `sceneType` is on for the player.
  virtual bool SceneEntrance(std::int32_t sceneType) {
    (void)sceneType;
    return false;
  }
  // Sets up the reward blocks of the game screen (the view manager's Init).
  virtual void InitViews() {}
  virtual void ShowSDKBtn() {}
  virtual void HideSDKBtn() {}
  // The utility component's node, parent of the item hint; null when there is none.
  virtual platform::Transform* UtilNode() { return nullptr; }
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
  static std::shared_ptr<IGameRewards>& Rewards();

  static void GameConfigInit();
  static bool OnHit(std::int32_t finish);
  static bool Collecting();
  static void Vibrate(int milliseconds);
  static void OnStartGame(std::int32_t level);
  static void OnInitDiamond(platform::Transform& screen);
  static void OnWin();
  static void RemoveBubbleBox();
  static void RemoveFloatBox();
  static bool SceneEntrance(std::int32_t sceneType);
  static void InitViews();
  static void ShowSDKBtn();
  static void HideSDKBtn();
  static platform::Transform* UtilNode();
  // --- Screens between games: the installed table, or the default bands without one ---
  static std::int32_t GetWinMoney(std::int32_t level);
  // --- end of the screens' block ---

  // Forgets every installed seam (tests).
  static void Reset();
};

}  // namespace game
