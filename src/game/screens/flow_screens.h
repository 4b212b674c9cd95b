#pragma once
// The screens between games: the main screen, the settings, the level intro, the win screen, the
// revival offer and the mask over the change to the next level. Each is a screen singleton made
// from "screens/<class name>"; what a screen binds when it first starts is bound once per object,
// what it does when shown runs at every Show.
//
// The game screen is built elsewhere and reached only through ScreenLinks::GameScreenControl();
// "starting a game screen" shows a new one and brings the bursts and explosions above it.
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/singleton.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace platform

namespace game {

namespace flow {

inline constexpr std::string_view kWinClip = "audio/win";
inline constexpr std::string_view kRevivalClip = "audio/revival";
inline constexpr std::string_view kRestartClip = "audio/restart";
inline constexpr std::string_view kBoxClip = "audio/box";

// The link BtnPrivacy and BtnTerms open, from the settings store.
inline constexpr std::string_view kDocumentLinkKey = "game.documentLink";
inline constexpr std::string_view kDefaultDocumentLink = "https://www.example.com/privacy";

// Shows a new game screen and moves the burst and explosion parents last among their siblings.
void StartGameScreen();
// Destroys the game screen object when there is one.
void DestroyGameScreen(bool atEndOfFrame);
// The background music follows the switch: the source holding it plays or stops; without one,
// switching on starts it anew at volume 1, looping.
void ApplyMusicSwitch(bool on);
// Plays a clip of the resources by name on the game's audio (nothing while the sound is off).
void PlayClip(std::string_view name);
// Opens the configured document link; only http and https links are opened.
bool OpenDocumentLink();
// The game manager's tap switch; nothing without a game manager.
void SetCanTap(bool on);

}  // namespace flow

class UIMain : public frame::Singleton<UIMain> {
 public:
  static constexpr std::string_view kClassName = "UIMain";
  static constexpr std::string_view kPlayGuide = "PlayGuide";
  static constexpr std::string_view kPlayGuideDesc = "guide_play";

  platform::Ref<platform::Button> setting;
  platform::Ref<platform::Button> play;

  void Start() override;
  void OnPlay();
};

class UISet : public frame::Singleton<UISet> {
 public:
  static constexpr std::string_view kClassName = "UISet";

  platform::Ref<platform::Toggle> music;
  platform::Ref<platform::Toggle> shake;
  platform::Ref<platform::Button> BtnPrivacy;
  platform::Ref<platform::Button> BtnTerms;
  platform::Ref<platform::Button> close;

  void Start() override;
};

class UINewLevel : public frame::Singleton<UINewLevel> {
 public:
  static constexpr std::string_view kClassName = "UINewLevel";
  static constexpr float kLifetime = 1.5f;

  platform::Ref<platform::Text> level;
  platform::Ref<platform::Text> score;

  static void ShowNewLevel(std::int32_t levelNumber, std::int32_t goal);

  void Start() override;
  void OnDestroy() override;
};

class UIWin : public frame::Singleton<UIWin> {
 public:
  static constexpr std::string_view kClassName = "UIWin";
  // The reward group shown at every win and the text in it that rolls the reward.
  static constexpr std::string_view kRewardGroupName = "Reward";
  static constexpr std::string_view kRewardTextName = "Reward/Money";
  static constexpr std::string_view kRollFormat = "c";
  static constexpr float kNextDelay = 0.3f;

  platform::Ref<platform::Text> remainingGems;
  platform::Ref<platform::Text> rewardScore;
  platform::Ref<platform::Button> nextBtn;

  void OnEnable() override;
  void Start() override;
  void OnNext();

  // The reward paid at the last showing.
  std::int32_t LastReward() const { return lastReward_; }

 private:
  std::int32_t lastReward_ = 0;
};

class UIRevival : public frame::Singleton<UIRevival> {
 public:
  static constexpr std::string_view kClassName = "UIRevival";
  static constexpr float kSeconds = 5.0f;
  static constexpr std::string_view kAdPlacement = "revival";
  static constexpr int kRewardedAd = 0;

  platform::Ref<platform::Image> image;
  platform::Ref<platform::Text> text;
  platform::Ref<platform::Button> btnContinue;
  platform::Ref<platform::Button> btnSkip;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnContinue();
  void OnSkip();

  float Remaining() const { return remaining_; }
  // An ad was asked for and has not answered yet; the countdown holds meanwhile.
  bool AdPending() const { return adPending_; }
  // Whole seconds left, rounded up, as the countdown shows them.
  static std::string CountdownText(float remaining);

 private:
  float remaining_ = kSeconds;
  bool adPending_ = false;
};

class UIMask : public frame::Singleton<UIMask> {
 public:
  static constexpr std::string_view kClassName = "UIMask";

  platform::Ref<platform::Image> mask;
};

}  // namespace game
