#pragma once
// The gift-card panel: shows a card of one kind with its value and the kind's progress to its
// maximum, and credits it on a claim (free while the Amazon balance is 0, else after a video), with
// a card that flies to the gold counter. Shown by name with the kind (true for Amazon).
#include <cstdint>
#include <string_view>

#include "game/panels/panel_base.h"
#include "platform/core/object.h"

namespace reward {

class PanelCard : public game::PanelBaseS<PanelCard> {
 public:
  static constexpr std::string_view kPanelName = "card";
  static constexpr std::string_view kValueVar = "cardValue";
  static constexpr std::string_view kFlyCardPath = "Effects/FlyCard";
  static constexpr float kFlySeconds = 1.4f;
  static constexpr float kFlyEndScale = 0.05f;
  static constexpr std::string_view kVideoPlacement = "gift_card";
  static constexpr std::string_view kOpenSound = "card_open";
  static constexpr std::string_view kShowSound = "card_show";
  static constexpr std::string_view kClaimSound = "card_claim";
  static constexpr std::string_view kHintKey = "card_hint";
  static constexpr std::string_view kSeparator = " / ";

  // Elements of the panel and of the fly card.
  static constexpr std::string_view kCard = "Card";
  static constexpr std::string_view kAmazonFace = "FaceAmazon";
  static constexpr std::string_view kOtherFace = "FaceOther";
  static constexpr std::string_view kValueText = "Value";
  static constexpr std::string_view kCloseExtra = "CloseTip";
  static constexpr std::string_view kProgressText = "Progress/Text";
  static constexpr std::string_view kProgressFill = "Progress/Fill";
  static constexpr std::string_view kAuditHidden = "BtnClaim/VideoIcon";
  static constexpr std::string_view kHintText = "Hint";
  static constexpr std::string_view kClaimButton = "BtnClaim";

  void OnInit() override;
  void OnActivate() override;

  void claimCard(bool isAmazon, std::int32_t cardValue);
  platform::GameObject* FlyCard() const { return flyCard.Get(); }

 private:
  void DressCard(platform::GameObject& card, bool isAmazon, std::int32_t value);
  void OnClaim();

  platform::Ref<platform::GameObject> flyCard;
};

}  // namespace reward
