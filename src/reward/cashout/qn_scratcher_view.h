#pragma once
// The scratch card's screen: a front card to scratch and a back card behind it, the lock overlay
// whose video button unlocks the front card by a rewarded advertisement, the cards-left counter
// and the finger guide of a first scratch. A revealed card flashes its winning cells and hands
// over to the reward path a second later; the opening then lays out the next card or closes.
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "platform/data/stored.h"
#include "reward/core/qn_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Text;
}  // namespace platform

namespace frame {
class ButtonCustom;
}  // namespace frame

namespace reward::cashout {

class QnFlyPath;
class ScratcherCard;

class QnScratcherView : public QnView {
 public:
  static void Bind(platform::Binding<QnScratcherView>& b);

  // Hint keys of the lock overlay in the reward language table.
  static constexpr std::string_view kUnlockTipsKey = "scratch_tips_unlock";
  static constexpr std::string_view kLimitTipsKey = "scratch_tips_limit";
  // Reports: the first erase of a card, its reveal, and the video button's outcome.
  static constexpr std::string_view kEraseStartEvent = "scratch_erase_start";
  static constexpr std::string_view kEraseEndEvent = "scratch_erase_end";
  static constexpr std::string_view kButtonClickEvent = "scratch_button_click";
  static constexpr std::string_view kCardIndexKey = "card_index";
  static constexpr std::string_view kPageKey = "page";
  static constexpr std::string_view kUnlockKey = "unlock";
  static constexpr std::string_view kUnlockedText = "unlocked";
  static constexpr std::string_view kLockedText = "locked";
  // The stored erase-started flag: once it exists the finger guide is not shown again.
  static constexpr std::string_view kEraseStartedKey = "reward.scratchEraseStarted";
  static constexpr float kGuideSeconds = 2;
  static constexpr float kCardChangeSeconds = 0.5f;
  static constexpr float kBackCardScale = 0.92f;
  static constexpr int kUnlimitedCards = 999;

  static platform::Stored<int>& EraseStarted();

  platform::Ref<platform::Button> closeBtn;
  platform::Ref<ScratcherCard> currentCard;
  platform::Ref<ScratcherCard> nextCard;
  platform::Ref<platform::Text> cardsLeftText;
  platform::Ref<platform::GameObject> lockView;
  platform::Ref<frame::ButtonCustom> videoBtn;
  platform::Ref<platform::Text> tipsText;
  platform::Ref<platform::GameObject> guideView;
  platform::Ref<platform::Transform> handObj;
  platform::Ref<QnFlyPath> path;
  int curCardIndex = 0;
  int nextCardIndex = 1;
  int totalCardNum = 8;
  int playTimes = 0;
  int levelMaxPerRound = -1;
  platform::Vector3 currentCardPos;
  platform::Vector3 nextCardPos;
  bool isCardEventBind = false;

  void Start() override;
  void OnDisable() override;

  void Layout();
  void UpdateLockView();
  void CloseView(bool isClick);
  void CloseView() override;
  void CurCardUpdate(int cardId, bool isLockEaser);
  void NextCardUpdate(int cardId);
  void CardEventBind();
  void CardInit();
  void GuideCheck(bool isAdBack);
  void UpdateLeftCard();
  platform::Task UpdateFingerGuide();
  platform::Task GameEnd();
  void VedioClick();
  void SettlementComplete();
  void EaserStart();
  void EaserEnd();
  void EaserProgressUpdate(double value);
  void ReportEvent_scratchButtomClick(bool isUnLock);

 private:
  void FinishCardChange();
  platform::TaskHandle guideTask_;
};

}  // namespace reward::cashout
