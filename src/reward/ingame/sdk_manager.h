#pragma once
// The game's reward manager: hooks the puzzle game's events (main screen, game screen, level
// start, every shot, a win) into the reward layer through RewardBridge, shows the first-time guides
// that point at reward features, rolls the shown balance and owns the country/currency table that
// every game-side money text reads.
//
// One sits in the game scene; Instance() is the one created last and still alive. Entrances and
// screen objects are held as handles: a destroyed one counts as absent.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "frame/locale/language_manager.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/tween/tween.h"

namespace platform {
class Text;
template <class T>
class Binding;
}  // namespace platform

namespace reward {

class SDKManager : public platform::Component {
 public:
  static constexpr std::string_view kClassName = "SDKManager";
  static void Bind(platform::Binding<SDKManager>& b);

  // Objects under the main screen's entrance bar.
  static constexpr std::string_view kBonusPoolIconName = "BonusPoolIcon";
  static constexpr std::string_view kChristmasEntranceName = "ChristmasEntrance";
  static constexpr std::string_view kDailyBonusEntranceName = "DailyBonusEntrance";
  static constexpr std::string_view kInvitationEntranceName = "InvitationEntrance";
  static constexpr std::string_view kOldInvitedEntranceName = "OldInvitedEntrance";
  static constexpr std::string_view kLuckyDrawEntranceName = "LuckyDrawEntrance";
  static constexpr std::string_view kPointsMallEntranceName = "PointsMallEntrance";
  static constexpr std::string_view kNewcomerEntranceName = "NewcomerEntrance";
  static constexpr std::string_view kIntegralWallEntranceName = "IntegralWallEntrance";
  static constexpr std::string_view kCreditCardEntranceName = "CreditCardEntrance";
  // Objects of the game screen; the balance text's parent is the balance button.
  static constexpr std::string_view kDiamondPath = "DiamondBtn/DiamondNum";
  // Beside the balance text: the player's currency symbol.
  static constexpr std::string_view kSymbolPath = "DiamondBtn/Symbol";
  static constexpr std::string_view kCustomGoldPath = "CustomGoldBtn";
  static constexpr std::string_view kBonusPath = "BonusEntrance";
  // The two buttons' label and its text key.
  static constexpr std::string_view kLabelPath = "Label";
  static constexpr std::string_view kCustomGoldLabelKey = "redeem";
  static constexpr std::string_view kBonusLabelKey = "bonus";
  // Guide names and description keys of the guide mask.
  static constexpr std::string_view kDiamondGuideName = "DiamondGuide";
  static constexpr std::string_view kDiamondGuideDesc = "guide_diamond";
  static constexpr std::string_view kBonusGuideName = "BonusGuide";
  static constexpr std::string_view kBonusGuideDesc = "guide_bonus";
  static constexpr std::string_view kCustomGoldGuideName = "CustomGoldGuide";
  static constexpr std::string_view kCustomGoldGuideDesc = "guide_custom_gold";
  static constexpr std::string_view kEntranceGuideName = "EntranceGuide";
  // The second key-event report on these total shot counts: its length and last element.
  struct KeyEventMark {
    std::int32_t clicks;
    std::size_t length;
    std::string_view marker;
  };
  static constexpr std::array<KeyEventMark, 3> kKeyEventMarks = {
      {{5, 2, "click_5"}, {10, 3, "click_10"}, {20, 4, "click_20"}}};
  static constexpr float kBalanceRollSeconds = 1.5f;
  static constexpr float kOpenBoxesDelay = 3;
  static constexpr float kNewcomerGuideDelay = 0.8f;

  static SDKManager* Instance();

  // The built-in country/currency table, set in the scene.
  std::shared_ptr<frame::t_country_currency> country_Currency;
  // The reward hooks are active; off, every hook but the currency functions returns at once.
  bool sdkEnabled = true;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The main screen's entrance bar was made; runs once.
  void OnInitGame(platform::Transform& ts);
  // The game screen was made.
  void OnInitDiamond(platform::Transform& ts);
  // A level attempt starts (the first level is 1).
  void OnStartGame(std::int32_t lv);
  // One shot; true when it opened a guide or the newcomer view.
  bool OnHit(std::int32_t finish);
  void OnWin();

  void GuideGame(std::string_view from);
  void GuideDiamond();
  void GuideBonus();
  void GuideInvite();
  void GuideDailyBonus();
  void GuideNewcomer();
  void GuideCreditCard();
  void GuideCustomGold();
  void PauseWheel() {}
  void ResumeWheel() {}

  // Money value of a coin amount in the player's currency, to 2 decimals.
  float GetCurrency(std::int64_t gold) const;
  std::string GetCurrencySymbol() const;
  std::string GetCurrencyFmt() const;
  std::string GetCountryCode() const;

  float ShownBalance() const { return shownBalance; }
  std::int32_t LevelShots() const { return levelShots; }

 private:
  // The account's country row once the reward layer is ready; null otherwise or without a row.
  const frame::t_country_currencyData* CountryRow() const;
  bool ShowCreditStart();
  void ShowGameGuide();
  void ShowNewcomerGuide();
  void WriteBalance(float value);
  static bool Shown(const platform::Ref<platform::GameObject>& object);
  static void Mask(const platform::Ref<platform::GameObject>& target, std::string_view name,
                   std::string_view desc);

  platform::Ref<platform::GameObject> mCustomGold;
  float shownBalance = 0;
  platform::Ref<platform::Text> mDiamond;
  platform::Ref<platform::GameObject> mBonus;
  platform::Ref<platform::GameObject> gameScreen;
  platform::Ref<platform::GameObject> newcomerEntrance;
  platform::Ref<platform::GameObject> bonusPoolIcon;
  platform::Ref<platform::GameObject> invitationOldAdEntrance;
  platform::Ref<platform::GameObject> invitationAdEntrance;
  platform::Ref<platform::GameObject> luckyDrawEntrance;
  platform::Ref<platform::GameObject> integralWallEntrance;
  platform::Ref<platform::GameObject> dailyBonusEntrance;
  platform::Ref<platform::GameObject> christmasEntrance;
  platform::Ref<platform::GameObject> creditCardEntrance;
  std::unordered_map<std::string, frame::t_country_currencyData> currencyByCountry;
  bool gameInitDone = false;
  std::int32_t levelShots = 0;
};

}  // namespace reward
