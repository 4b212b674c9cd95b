#pragma once
// The screen a level is played on. It builds and colours the board of the level in play, checks
// every 2 s whether a group of two is left, pays the end bonus, clears the rest of the board,
// waits for every flying score and then wins (the level advances and is saved) or loses. The four
// items, paid for with a rewarded ad, live in items.cpp. A new screen is made for every attempt;
// the board and the screens between games reach the one in play through I().
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/singleton.h"
#include "game/board/bubble_types.h"
#include "game/board/game_data.h"
#include "platform/anim/particle_system.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/task.h"

namespace platform {
class Animator;
class Button;
class Image;
class Text;
struct Material;
template <class T>
class Binding;
}  // namespace platform

namespace game {

class Bubble;
class ChainLightning;

class UIGame : public frame::Singleton<UIGame> {
 public:
  static constexpr std::string_view kClassName = "UIGame";
  static constexpr std::string_view kObjectName = "UIGame";
  static constexpr std::string_view kDefaultBubbleTable = "board/bubbles";
  static constexpr std::string_view kDiamondNumName = "DiamondBtn/DiamondNum";
  static constexpr std::string_view kAchievementEntryName = "Achievement";
  static constexpr std::int32_t kAchievementSceneType = 15;
  static constexpr std::string_view kLevelKey = "level_label";
  static constexpr std::string_view kIntroState = "Intro";
  static constexpr int kBoardSiblingIndex = 7;
  static constexpr float kFirstCheckSeconds = 10.0f;
  static constexpr float kCheckInterval = 2.0f;
  static constexpr float kReportDelay = 0.5f;
  static constexpr float kVictorySeconds = 2.0f;
  // End of level: bubbles left counted up to kBonusCap; bonus = kFullBonus - 35 k - 5 k².
  static constexpr std::int32_t kFullBonus = 1150;
  static constexpr std::int32_t kBonusCap = 11;
  static constexpr float kEndFirstDestroy = 0.1f;
  static constexpr float kEndDestroyStep = 0.05f;
  static constexpr float kFinishDelay = 1.0f;
  static constexpr std::string_view kEndClipPath = "audio/level_end";
  // Coin and diamond flights.
  static constexpr std::string_view kGoldBurstPath = "Effects/GoldCoinBurst";
  static constexpr std::string_view kSilverBurstPath = "Effects/SilverCoinBurst";
  static constexpr std::string_view kGoldCoinPath = "Effects/GoldCoin";
  static constexpr std::string_view kSilverCoinPath = "Effects/SilverCoin";
  static constexpr std::string_view kParticleChildName = "Particles";
  static constexpr std::string_view kCoinLayerName = "UI";
  static constexpr float kBurstSeconds = 5.0f;
  static constexpr float kCoinEmitWait = 0.5f;
  static constexpr float kDiamondEmitSeconds = 0.8f;
  // Item guides and the hint beside a button.
  static constexpr std::string_view kHintPath = "Effects/ItemHint";
  static constexpr std::string_view kItemGuideNames[4] = {"guide_item_bomb", "guide_item_refresh",
                                                          "guide_item_same", "guide_item_all"};
  static constexpr std::string_view kItemGuideDesc = "guide_item_desc";

  static void Bind(platform::Binding<UIGame>& b);

  // Authored (the screen template).
  std::vector<BubbleEffect> bubbleEffects;
  platform::Ref<platform::Transform> scorePosition;
  platform::Ref<platform::Text> scoreText;
  std::int32_t remainCount = 0;
  std::int32_t endBonus = 0;
  std::vector<platform::Ref<Bubble>> bubbles;
  float gameOverTime = 2;
  float nextCheck = 0;
  bool levelOver = false;
  std::vector<BubbleSkin> bubbleSkins;
  platform::Ref<platform::GameObject> bubbleRoot;
  platform::Ref<platform::Text> lv;
  platform::Ref<platform::Text> goalNum;
  LevelData levelData;
  platform::Ref<platform::Button> btnBomb, btnFresh, btnSame, btnAll;
  platform::Ref<platform::Button> btnPause;
  platform::Ref<platform::RectTransform> itemCursor;
  std::int32_t itemMode = 0;
  std::vector<platform::Ref<ChainLightning>> lightnings;
  std::shared_ptr<platform::Material> material;
  float flowValue = 0;
  bool flowing = false;
  bool linking = false;
  platform::Ref<platform::Transform> flyPoint;
  float flowSpeed = 0.03f;
  platform::Ref<platform::Animator> animator;
  float bomb1 = 0.04f, bomb2 = 0.2f;
  float allClear1 = 0.04f, allClear2 = 0.3f;
  platform::Ref<platform::Text> mGoldCoinNum, mSilverCoinNum, mDiamondNum;
  platform::Ref<platform::ParticleSystem> coinParticles;
  std::vector<platform::Particle> particleBuffer;
  std::int32_t particleCount = 0;
  platform::Vector3 coinTarget;
  platform::Ref<platform::GameObject> rootCanvas;
  std::int32_t itemGuideStep = 0;
  platform::Ref<platform::GameObject> itemHint;

  // Where the tiers and skins come from when the template gives none directly, and the tiers'
  // banner names (objects of this screen).
  std::string bubbleTable = std::string(kDefaultBubbleTable);

  void ShowScore(std::int32_t amount, const platform::Transform& origin);
  void PushCheck(float seconds);
  void RefreshScore();
  void ColourBubbles();
  void FinishLevel();
  bool TryFinish();
  void ShowItemGuid(std::int32_t index);
  void ShowItemHint(const std::string& name, platform::Transform& node);
  void PlayDiamondEffect();
  void PlayGoldCoinEffect();
  void PlayCoinEffect();
  void RemoveBubble(const Bubble& bubble);
  // The skin of the level in play; an empty one when the index is out of range.
  const BubbleSkin& CurrentSkin() const;

  // Items (items.cpp).
  static constexpr std::string_view kBombPlacement = "item_bomb";
  static constexpr std::string_view kRefreshPlacement = "item_refresh";
  static constexpr std::string_view kSamePlacement = "item_same";
  static constexpr std::string_view kAllPlacement = "item_all";
  static constexpr int kRewardAdType = 0;
  static constexpr std::int32_t kItemBomb = 1;
  static constexpr std::int32_t kItemSame = 3;
  static constexpr std::int32_t kItemScorePerBubble = 20;
  static constexpr float kBombRadius = 1.5f;
  static constexpr float kBombDestroyDelay = 0.1f;
  static constexpr float kBombSettle = 1.1f;
  static constexpr float kBombExplosionSeconds = 2.0f;
  static constexpr float kMinItemClip = 0.1f;
  static constexpr int kItemVibrate = 200;
  static constexpr int kClearAllVibrate = 800;
  static constexpr float kLinkPause = 0.3f;
  static constexpr float kLinkCheckDelay = 2.0f;
  static constexpr float kClearStep = 0.02f;
  static constexpr float kClearSettle = 1.0f;
  static constexpr float kRecolourDelay = 0.1f;
  static constexpr float kFlowSeconds = 0.4f;
  static constexpr std::string_view kFlowProperty = "_Flow";
  static constexpr std::int32_t kRefreshCounts[5] = {14, 14, 14, 14, 16};
  static constexpr std::string_view kItemClipPath = "audio/item_loop";
  static constexpr std::string_view kBombClipPath = "audio/bomb";
  static constexpr std::string_view kLinkClipPath = "audio/link";
  static constexpr std::string_view kClearAllClipPath = "audio/clear_all";
  static constexpr std::string_view kRefreshClipPath = "audio/refresh";
  static constexpr std::string_view kBombExplosionPath = "Effects/BombExplosion";
  static constexpr std::string_view kLightningPath = "Effects/ChainLightning";

  void OnBombClick();
  void OnRefreshClick();
  void OnSameClick();
  void OnAllClick();
  void StartBomb();
  void StartSame();
  void ClearAll();
  void Refresh();
  void EnableTap();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnDiamondIncreased() { PlayDiamondEffect(); }
  void EndOfLevelCheck();
  void EndLevel();
  void BuildBoard();
  void ReportLevelStart();
  void FlyCoins(std::string_view burstPath, std::string_view coinPath, platform::Text* target);
  platform::Task CoinFlyRoutine(platform::Ref<platform::ParticleSystem> source,
                                const platform::GameObject* coin, platform::Vector3 target);
  // Items.
  void StartCursor(platform::Button* button, std::int32_t mode);
  void UpdateCursor();
  void UpdateFlow();
  void Bomb();
  platform::Task SameColourRoutine();
  void Recolour() { ColourBubbles(); }
  void EndFlow();
  void PlayItemClip(std::int32_t n, float perBubble, float base);

  std::int64_t cursorFrame_ = -1;
  // The pending result event of this attempt; -1 when none.
  std::int32_t resultEvent_ = -1;
};

}  // namespace game
