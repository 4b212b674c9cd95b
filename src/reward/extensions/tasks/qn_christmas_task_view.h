#pragma once
// The seasonal tree screen: three trees on a strip that slides one tree width per page, each with
// its money amount. The last unlocked tree is the one to shake; a shake spends one, may unlock the
// next tree and opens the gift box. A tree that allows it unlocks at once after a watched
// advertisement. A small toast inside the screen says how many levels the next shake needs.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace platform

namespace reward {

class QnChristmasTaskView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnChristmasTaskView>& b);

  // The strip's resting place for tree i is (kStripStep - kStripStep * i, kStripY).
  static constexpr float kStripStep = 750;
  static constexpr float kStripY = -74.2F;
  static constexpr float kPageSeconds = 0.2F;
  static constexpr float kShakeAngle = 15;
  static constexpr float kToastFade = 0.3F;
  static constexpr float kToastRise = 30;
  static constexpr float kToastSeconds = 2;
  static constexpr float kToastUnread = -100000;
  // Children of each tree object.
  static constexpr std::string_view kAmountChild = "Amount";
  static constexpr std::string_view kLockChild = "Lock";
  static constexpr std::string_view kShakeChild = "Tree";
  static constexpr std::string_view kBaseChild = "Base";
  // Texts: language keys and the fixed formats they are filled with.
  static constexpr std::string_view kShakeTimesKey = "christmas_shake_times";
  static constexpr std::string_view kUnlockTipsKey = "christmas_unlock_tips";
  static constexpr std::string_view kTreeAmountKey = "christmas_tree_amount";
  static constexpr std::string_view kRewardKey = "christmas_reward";
  static constexpr std::string_view kProgressFormat = "{0}/{1}";
  static constexpr std::string_view kMoneyFormat = "{0}{1}";
  static constexpr std::string_view kAdPlacement = "ChristmasTask";

  // The three trees' amounts for a currency code (any case).
  static std::array<int, 3> AmountsFor(std::string_view currency);

  platform::Ref<platform::Button> closeBtn;
  platform::Ref<platform::Button> nextBtn;
  platform::Ref<platform::Button> lastBtn;
  platform::Ref<platform::Button> shakeBtn;
  platform::Ref<platform::Button> videoBtn;
  platform::Ref<platform::Text> tipsText;
  platform::Ref<platform::Text> shakeText;
  platform::Ref<platform::Text> rewardText;
  platform::Ref<platform::RectTransform> treeContent;
  std::vector<platform::Ref<platform::GameObject>> TreesObj;
  int currentIndex = 0;
  int unlockIndex = 0;
  std::array<int, 3> _amounts{};
  platform::Ref<platform::Transform> toast;
  platform::Ref<platform::Text> contentText;
  platform::Ref<platform::CanvasGroup> canvasGroup;
  float yPos = kToastUnread;
  bool running = false;

  void Start() override;
  void CloseView() override;
  void FlushBtn();
  void FlushUI();
  void OnShakeClick();
  void OnVideoBtnCick();
  void OnNextBtnClick();
  void OnLastBtnClick();
  void ShowToast(const std::string& str, bool flip, float duration) { PopUp(str, flip, duration); }
  void PopUp(const std::string& str, bool flip, float duration);

 private:
  void ToastStart();
  void AfterShake();
  void Shake(platform::Transform& shakeTransform, std::function<void()> finish);
  void Slide(float dx);
  void PutStripAtRest();
  platform::Transform* TreeChild(int index, std::string_view child) const;
  std::string Money(int amount) const;
};

}  // namespace reward
