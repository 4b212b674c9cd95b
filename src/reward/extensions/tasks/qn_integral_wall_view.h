#pragma once
// The offer wall's screen: the model's ordered entries in a scrolling list (offer rows and entries
// that lead to other walls), the wall's money in money mode, and a refresh when the player comes
// back from a partner app. Rebuilds keep the rows that still match.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"
#include "reward/core/qn_integral_wall_screen.h"

namespace platform {
template <class T>
class Binding;
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace platform

namespace reward {

struct QnOtherItem;

class QnIntegralWallView : public QnExtendsView, public QnIntegralWallScreen {
 public:
  static void Bind(platform::Binding<QnIntegralWallView>& b);

  // Names that mark the two kinds of row among the list's children.
  static constexpr std::string_view kGameItemName = "GameItem";
  static constexpr std::string_view kOtherItemName = "OKSpinItem";
  // The other-wall entry's children.
  static constexpr std::string_view kStillName = "Still";
  static constexpr std::string_view kGifName = "Gif";
  static constexpr float kRefreshDelay = 0.15F;
  static constexpr float kSnapSeconds = 0.5F;
  static constexpr float kFlySeconds = 1;
  // The withdraw label's outline: enabled and disabled.
  static constexpr std::string_view kColor1 = "#B04A00";
  static constexpr std::string_view kColor2 = "#7A7A7A";
  static constexpr std::string_view kCanWithdrawKey = "integral_wall_can_withdraw";
  static constexpr std::string_view kTotalWithdrawKey = "integral_wall_total_withdraw";
  static constexpr std::string_view kAmountSeparator = " ";
  static constexpr std::string_view kAmountClosing = "";
  static constexpr std::string_view kTakePrefix = "+";

  platform::Ref<platform::Button> closeBtn;
  platform::Ref<platform::Button> helpBtn;
  platform::Ref<platform::Button> withdrawBtn;
  platform::Ref<platform::GameObject> GameItem;
  platform::Ref<platform::GameObject> OKSpinItem;
  platform::Ref<platform::ScrollRect> ScrollRect;
  platform::Ref<platform::GameObject> WithdrawObj;
  platform::Ref<platform::Text> CanWithdrawTxt;
  platform::Ref<platform::Text> TotalWithdrawTxt;
  platform::Ref<platform::Text> takeText;

  platform::Vector2 normalizedPosition{0, 1};
  platform::Ref<platform::RectTransform> targetItem;
  bool isLeave = false;
  bool watchAd = false;

  void Start() override;
  void OnApplicationFocus(bool focus) override;

  void UpdateGames(bool isUpdate);
  void UpdateWithdrawInfo();
  void UpdateWithdrawText(double addCoin, double allCoin);
  void CheckWithdrawBtn();
  void RefreshTaskItemContent();
  void SnapTo(platform::RectTransform& target);
  void OnWithdraw();
  void OnHelpClick();
  void CloseView() override;
  // Empties the flying gain text and puts it at the pressed button.
  void PrepareTakeText(platform::Transform* from);

 private:
  void MakeOtherItem(const std::shared_ptr<QnOtherItem>& entry);
  std::string AmountText(std::string_view key, double amount) const;
};

}  // namespace reward
