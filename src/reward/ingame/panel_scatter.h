/*
 * Holds the state of one round along with the timings, element names and sounds it runs on. Pick
 * and Reveal spend curKey and build up winCoins, claimKeys refills the keys, and claimCoins pays
 * out under the coinClaimed guard. The result pop-up is a separate node whose events reach the
 * ScatterEnd methods through popups_, so both views work on the same fields.
 */
#pragma once
// The scatter pick: nine face-down items and three keys, each key revealing one prize of a shuffled
// table; after the last key a result offers, once per opening, a video for three more keys. The
// opening's win is credited once, when the result is cancelled or the panel hides. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/panels/panel_base.h"
#include "game/panels/ui_element.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "reward/ingame/game_config.h"
#include "reward/ingame/panel_popups.h"

namespace reward {

class PanelScatter : public game::PanelBaseS<PanelScatter> {
 public:
  static constexpr std::string_view kPanelName = "scatter";
  static constexpr std::string_view kEndPanel = "scatterEnd";
  static constexpr std::string_view kEndPath = "panels/ScatterEnd";
  // Has to match the length of rewardArr, because item i reveals prize i.
  static constexpr int MaxItemCnt = 9;
  static constexpr int MaxKey = 3;
  static constexpr std::string_view WinAnimFmt = "F120";

  // Seconds. Counted from a pick, the counter drops at 0.2, the key lands at 0.6 and the next pick
  // is possible at 0.8.
  static constexpr float kKeyDrop = 0.2f;
  static constexpr float kKeyFlight = 0.6f;
  static constexpr float kAfterKey = 0.2f;
  static constexpr float kRefillFlight = 0.5f;
  // The refill key starts at five times its size and shrinks to normal in flight.
  static constexpr float kRefillScale = 5;
  static constexpr float kCloseDelay = 0.1f;

  // Elements.
  static constexpr std::string_view kScroll = "Scroll";
  static constexpr std::string_view kContent = "Scroll/Content";
  static constexpr std::string_view kItemPref = "ItemPref";
  static constexpr std::string_view kFlyKey = "FlyKey";
  static constexpr std::string_view kKeySource = "KeySource";
  static constexpr std::string_view kKeyCounter = "KeyCount";
  static constexpr std::string_view kGuideHand = "GuideHand";
  static constexpr std::string_view kItemKey = "Key";
  static constexpr std::string_view kItemLabel = "Label";
  static constexpr std::string_view kItemAlias = "scatterItem";
  static constexpr std::string_view kKeySeparator = "/";
  static constexpr std::string_view kWinText = "Win";
  static constexpr std::string_view kVideoButton = "BtnVideo";
  static constexpr std::string_view kVideoOffer = "Offer";
  static constexpr std::string_view kPlainEnd = "Ending";
  static constexpr std::string_view kFaceDownAnim = "Idle";
  static constexpr std::string_view kRevealAnim = "Open";

  static constexpr std::string_view kOpenSound = "scatter_open";
  static constexpr std::string_view kKeySound = "scatter_key";
  static constexpr std::string_view kResultSound = "scatter_end";
  static constexpr std::string_view kVideoPlacement = "scatter";

  static void Bind(game::PanelBinding<PanelScatter>& b);

  void OnInit() override;
  void OnActivate() override;
  void OnDisable() override;

  void showKey();
  void claimKeys();
  void claimCoins();
  void Pick(int idx);

  void OnInitScatterEnd(game::PanelNode& node, const game::PanelValue& param);
  void OnEnableScatterEnd(game::PanelNode& node, const game::PanelValue& param);
  void OnDisableScatterEnd(game::PanelNode& node, const game::PanelValue& param);

  int Keys() const { return curKey; }
  std::int32_t WinCoins() const { return winCoins; }
  const std::array<int, 9>& Prizes() const { return rewardArr; }
  game::UIElement Item(int idx);

 private:
  // lastKey is handed over because curKey has normally been lowered by the time the flight ends.
  void Reveal(int idx, bool lastKey, std::weak_ptr<void> alive);

  std::shared_ptr<PopupHost<PanelScatter>> popups_ = std::make_shared<PopupHost<PanelScatter>>(*this);
  game::UIElement scrollView;
  game::UIElement viewContent;
  game::UIElement itemPref;
  // Runs from 0 to MaxKey; at 0 Pick refuses until a refill or a new opening.
  int curKey = 0;
  platform::Ref<platform::GameObject> flyObj;
  // World position the keys fly from, read once in OnInit.
  platform::Vector3 srcPos{};
  bool animating = false;
  // Sum of the prizes revealed since the opening, credited or not.
  std::int32_t winCoins = 0;
  bool coinClaimed = false;
  bool isFirstEnd = true;
  // Table order until the first opening; OnActivate then shuffles it each time.
  std::array<int, 9> rewardArr = GameConfig::scatterRewards;
};

}  // namespace reward
