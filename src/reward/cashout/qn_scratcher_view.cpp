/*
 * Runs a scratch-card round with two card objects that take turns as the front card and the one
 * waiting behind it. A rewarded advertisement unlocks the front card, its erase end starts
 * GameEnd, and GameEnd asks QnRewardView for the reward without another advertisement. When the
 * settlement closes, SettlementComplete swaps the cards and animates the change. isLockView is
 * held during the advertisement, the award wait and the change, and blocks both closing and a
 * second video tap.
 */
#include "reward/cashout/qn_scratcher_view.h"

#include <string>
#include <utility>
#include <vector>

#include "frame/audio/button_custom.h"
#include "frame/locale/language_manager.h"
#include "platform/data/date_time.h"
#include "platform/data/template.h"
#include "platform/render/camera.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/erase_mask.h"
#include "reward/cashout/qn_fly_path.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/cashout/scratch_card_model.h"
#include "reward/cashout/scratcher_card.h"
#include "reward/cashout/settlement_model.h"
#include "reward/core/ad_model.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_report.h"

namespace reward::cashout {

namespace {
void Show(const platform::Ref<platform::Button>& button, bool shown) {
  if (platform::Button* b = button.Get()) b->gameObject().SetActive(shown);
}
}  // namespace

// One stored flag serves all instances of the view. Whether it exists, not its value, tells
// GuideCheck that a card has been scratched before.
platform::Stored<int>& QnScratcherView::EraseStarted() {
  static platform::Stored<int> flag{std::string(kEraseStartedKey), 0};
  return flag;
}

void QnScratcherView::Bind(platform::Binding<QnScratcherView>& b) {
  b.Field("closeBtn", &QnScratcherView::closeBtn)
      .Field("currentCard", &QnScratcherView::currentCard)
      .Field("nextCard", &QnScratcherView::nextCard)
      .Field("cardsLeftText", &QnScratcherView::cardsLeftText)
      .Field("lockView", &QnScratcherView::lockView)
      .Field("videoBtn", &QnScratcherView::videoBtn)
      .Field("tipsText", &QnScratcherView::tipsText)
      .Field("guideView", &QnScratcherView::guideView)
      .Field("handObj", &QnScratcherView::handObj)
      .Field("path", &QnScratcherView::path)
      .Method("VedioClick", &QnScratcherView::VedioClick);
}
BG_REGISTER_COMPONENT(QnScratcherView);

void QnScratcherView::Start() {
  platform::WireClick(closeBtn, *this, [](QnScratcherView& v) { v.CloseView(true); });
  platform::WireClick(platform::Ref<platform::Button>(videoBtn.Get()), *this,
                      [](QnScratcherView& v) { v.VedioClick(); });
  if (frame::ButtonCustom* video = videoBtn.Get()) video->isOpenClickScale = true;
  // The two resting places are recorded before any tween moves the cards. They belong to the
  // roles, not the objects: after a swap each card travels to the place of its new role.
  if (ScratcherCard* card = currentCard.Get()) currentCardPos = card->transform().localPosition();
  if (ScratcherCard* card = nextCard.Get()) nextCardPos = card->transform().localPosition();
  platform::Ref<QnScratcherView> self(this);
  // Registered under this as the key, which OnDisable uses to remove it again.
  SettlementModel::closeCallback.Add(
      [self] {
        if (self) self->SettlementComplete();
      },
      this);
  Layout();
}

void QnScratcherView::OnDisable() {
  SettlementModel::closeCallback.Remove(this);
}

void QnScratcherView::Layout() {
  CardInit();
  UpdateLockView();
  GuideCheck(false);
  UpdateLeftCard();
}

// Runs for every Layout, so after each finished card too; only the event binding is limited to one
// time.
void QnScratcherView::CardInit() {
  CurCardUpdate(curCardIndex, false);
  NextCardUpdate(nextCardIndex);
  CardEventBind();
}

void QnScratcherView::CurCardUpdate(int cardId, bool isLockEaser) {
  ScratcherCard* card = currentCard.Get();
  if (!card) return;
  card->Layout(cardId, true);
  const ScratchCardModel& model = ScratchCardModel::Instance();
  // The front card can be scratched only if the caller does not ask for a lock, the limit is not
  // reached and no advertisement is required. Otherwise it stays locked until VedioClick's paid
  // close opens it.
  card->SetCurCardEraseLock(isLockEaser || model.IsUpLimit() || model.IsAdPlay());
}

void QnScratcherView::NextCardUpdate(int cardId) {
  ScratcherCard* card = nextCard.Get();
  if (!card) return;
  card->Layout(cardId, false);
  // The waiting card is always locked, so only the front one can send erase events.
  card->SetCurCardEraseLock(true);
}

void QnScratcherView::CardEventBind() {
  // Layout comes here again after each card, and this guard keeps the handlers from being bound
  // twice.
  if (isCardEventBind) return;
  isCardEventBind = true;
  platform::Ref<QnScratcherView> self(this);
  // Both cards are bound because they swap roles. The handlers refer to the view rather than to a
  // card, so they stay right after a swap.
  for (ScratcherCard* card : {currentCard.Get(), nextCard.Get()}) {
    if (!card) continue;
    card->BindEraseEvent(
        [self] {
          if (self) self->EaserStart();
        },
        [self] {
          if (self) self->EaserEnd();
        },
        [self](double value) {
          if (self) self->EaserProgressUpdate(value);
        });
  }
}

// Reaching the limit removes the video button and changes the tip, while the close button is shown
// in either case.
void QnScratcherView::UpdateLockView() {
  const bool capped = ScratchCardModel::Instance().IsUpLimit();
  SetActive(lockView, true);
  if (frame::ButtonCustom* video = videoBtn.Get()) video->gameObject().SetActive(!capped);
  SetText(tipsText, frame::LanguageManager::Ins().GetTextByKey(capped ? kLimitTipsKey : kUnlockTipsKey));
  Show(closeBtn, true);
}

void QnScratcherView::UpdateLeftCard() {
  // The value -1 means not worked out yet. The allowance is fixed once per view, because later
  // plays raise the model's currentLevel and playTimes alike, and reading both again would
  // subtract them twice.
  if (levelMaxPerRound == -1) {
    const ScratchCardModel& model = ScratchCardModel::Instance();
    const QnGameSceneConfig config = model.sceneConfig.value_or(QnGameSceneConfig{});
    int allowed = config.levelMaxPerRound == -1 ? kUnlimitedCards : config.levelMaxPerRound;
    // The smaller of the round's and the day's allowance wins: 10 per round, 12 per day and 5
    // already played leave 7. A negative day limit means no day limit, and a negative result
    // becomes 0.
    if (config.levelMaxPerDay >= 0) {
      const int remainder = config.levelMaxPerDay - model.currentLevel();
      if (remainder < allowed) allowed = remainder;
    }
    levelMaxPerRound = allowed < 0 ? 0 : allowed;
  }
  totalCardNum = levelMaxPerRound - playTimes;
  SetText(cardsLeftText, std::to_string(totalCardNum - curCardIndex));
}

void QnScratcherView::GuideCheck(bool isAdBack) {
  const ScratchCardModel& model = ScratchCardModel::Instance();
  // On an ordinary layout the guide appears only if the card can be scratched right away. After an
  // advertisement the card has just been unlocked, so these checks are skipped.
  if (!isAdBack && (model.IsUpLimit() || model.IsAdPlay())) return;
  if (EraseStarted().Exists()) {
    SetActive(guideView, false);
    return;
  }
  // Stops an earlier guide task first, so that two of them never drive the same hand.
  guideTask_.Stop();
  guideTask_ = platform::StartTask(*this, UpdateFingerGuide());
}

platform::Task QnScratcherView::UpdateFingerGuide() {
  SetActive(guideView, true);
  platform::Transform* hand = handObj.Get();
  if (hand) hand->gameObject().SetActive(false);
  co_await platform::EndOfFrame();
  // Both handles are read again after the wait, since the objects may have gone by the end of the
  // frame.
  hand = handObj.Get();
  QnFlyPath* route = path.Get();
  if (!hand || !route || route->nodes.empty()) co_return;
  platform::Vector3 origin;
  if (platform::Camera* camera = RewardCamera()) origin = camera->transform().position();
  std::vector<platform::Vector3> points;
  for (const platform::Vector3& node : route->nodes) {
    // Path nodes are offsets from the reward camera, flattened to z 0: a node (3, 4, 0) with the
    // camera at (1, 2, -10) becomes (4, 6, 0).
    platform::Vector3 p = node + origin;
    p.z = 0;
    points.push_back(p);
  }
  platform::DOKill(*hand);
  // The hand is placed on the first point while still hidden, so it does not flash at its old
  // position. The path then repeats without end.
  hand->SetPosition(points.front());
  hand->gameObject().SetActive(true);
  platform::DOPath(*hand, points, kGuideSeconds, platform::PathType::CatmullRom)
      .SetEase(platform::Ease::Linear)
      .SetLoops(-1);
}

void QnScratcherView::VedioClick() {
  if (isLockView) return;
  isLockView = true;
  // Shared between the callbacks: either finish event marks the reward as earned, and close reads
  // it. The card therefore opens only after the advertisement has left the screen.
  auto rewarded = std::make_shared<bool>(false);
  platform::Ref<QnScratcherView> self(this);
  AdModel::Callbacks callbacks;
  callbacks[adCallbackType::loadShow] = [] {};
  callbacks[adCallbackType::loadFail] = [self] {
    if (!self) return;
    self->isLockView = false;
    self->ReportEvent_scratchButtomClick(false);
  };
  callbacks[adCallbackType::willShowFail] = [self] {
    if (self) self->isLockView = false;
  };
  callbacks[adCallbackType::playFinish] = [rewarded] { *rewarded = true; };
  callbacks[adCallbackType::rewardFinish] = [rewarded] { *rewarded = true; };
  callbacks[adCallbackType::close] = [self, rewarded] {
    if (!self) return;
    // Released before the reward check, so an advertisement closed early leaves the view usable
    // with the card still locked.
    self->isLockView = false;
    if (!*rewarded) return;
    // Hides the close button while the paid-for card waits to be scratched; the next
    // UpdateLockView brings it back.
    Show(self->closeBtn, false);
    SetActive(self->lockView, false);
    if (ScratcherCard* card = self->currentCard.Get()) card->SetCurCardEraseLock(false);
    self->GuideCheck(true);
    self->ReportEvent_scratchButtomClick(true);
  };
  AdModel::Play(ValueName(SceneType::ScratchCard), AdType::reward, BannerType::size_smart,
                std::move(callbacks));
}

void QnScratcherView::EaserStart() {
  SetActive(guideView, false);
  // From the first scratch on, GuideCheck finds this flag and keeps the guide hidden.
  EraseStarted().Set(1);
  SDKReport::Report(kEraseStartEvent,
                    bridge::TextMap{{std::string(kCardIndexKey), std::to_string(curCardIndex)}});
}

void QnScratcherView::EaserProgressUpdate(double) {}

void QnScratcherView::EaserEnd() {
  platform::StartTask(*this, GameEnd());
  std::string page;
  // A scene type without an entry in the map is reported with an empty page.
  if (const std::string* name = FrameConst::gameStaticMap().Find(sceneType)) page = *name;
  SDKReport::Report(kEraseEndEvent,
                    bridge::TextMap{{std::string(kCardIndexKey), std::to_string(curCardIndex)},
                                    {std::string(kPageKey), page}});
}

platform::Task QnScratcherView::GameEnd() {
  isLockView = true;
  PlaySound(SoundName::GameScratchComplete);
  if (ScratcherCard* card = currentCard.Get()) card->PlayCardAwardAni();
  co_await platform::WaitForSeconds(1);
  // Has to come before the branch below, because CloseView does nothing while the view is locked.
  isLockView = false;
  playTimes += 1;
  const ScratchCardModel& model = ScratchCardModel::Instance();
  const bool doubles = model.sceneConfig && model.sceneConfig->doubles == 1;
  // With an allowance of 3, the first two cards lead to a new layout and the third closes the
  // view, as 3 < 3 is false. The reward request follows in both cases; it is a static call and
  // uses only the local doubles.
  if (playTimes < levelMaxPerRound)
    Layout();
  else
    CloseView(false);
  QnRewardView::ShowView(ValueName(SceneType::ScratchCard), false, doubles);
}

void QnScratcherView::SettlementComplete() {
  isLockView = true;
  curCardIndex = nextCardIndex;
  // The index wraps at totalCardNum: with 5 cards, a current index of 3 gives 4 as the next one,
  // and 4 gives 0.
  nextCardIndex = curCardIndex + 1 >= totalCardNum ? curCardIndex + 1 - totalCardNum : curCardIndex + 1;
  // After the swap nextCard is the card just scratched and currentCard the fresh one, so the
  // locals below are named by what the cards have been through.
  std::swap(currentCard, nextCard);
  CurCardUpdate(curCardIndex, true);
  ScratcherCard* finished = nextCard.Get();
  ScratcherCard* front = currentCard.Get();
  // Without both cards there is nothing to animate; finishing directly still refreshes the view
  // and releases the lock.
  if (!finished || !front) {
    FinishCardChange();
    return;
  }
  platform::Ref<QnScratcherView> self(this);
  // The scratched card first turns by 90 degrees. The second stage turns it back by the same angle
  // while both cards move, so the change takes twice kCardChangeSeconds.
  const platform::Vector3 turned = finished->transform().localEulerAngles() + platform::Vector3{0, 0, 90};
  platform::DOLocalRotate(finished->transform(), turned, kCardChangeSeconds,
                          platform::RotateMode::FastBeyond360)
      .OnComplete([self] {
        if (!self) return;
        ScratcherCard* back = self->nextCard.Get();
        ScratcherCard* next = self->currentCard.Get();
        if (!back || !next) {
          self->FinishCardChange();
          return;
        }
        // Gives the fresh card the scratched card's place among the siblings, which decides the
        // drawing order, before the two cross.
        next->transform().SetSiblingIndex(back->transform().GetSiblingIndex());
        platform::DOScale(next->transform(), 1, kCardChangeSeconds);
        platform::DOLocalMove(next->transform(), self->currentCardPos, kCardChangeSeconds);
        platform::DOScale(back->transform(), kBackCardScale, kCardChangeSeconds);
        platform::DOLocalRotate(back->transform(),
                                back->transform().localEulerAngles() + platform::Vector3{0, 0, -90},
                                kCardChangeSeconds, platform::RotateMode::FastBeyond360);
        // The tweens of this stage share one duration, so the end of this move stands for all of
        // them.
        platform::DOLocalMove(back->transform(), self->nextCardPos, kCardChangeSeconds).OnComplete([self] {
          if (self) self->FinishCardChange();
        });
      });
}

void QnScratcherView::FinishCardChange() {
  if (ScratcherCard* card = currentCard.Get()) platform::DOKill(card->transform());
  if (ScratcherCard* card = nextCard.Get()) platform::DOKill(card->transform());
  // The scratched card gets its new content only here, once it has reached the back. The lock is
  // released last, after the tips and the card count are up to date.
  NextCardUpdate(nextCardIndex);
  UpdateLockView();
  UpdateLeftCard();
  isLockView = false;
}

void QnScratcherView::CloseView() {
  CloseView(false);
}

void QnScratcherView::CloseView(bool isClick) {
  if (isLockView) return;
  Destroy();
  ReportEvent_pageQuitClick();
  ScratchCardModel& model = ScratchCardModel::Instance();
  model.lastShowTime = platform::DateTime::Now();
  // Only the close button may bring an interstitial; the close at the end of a round passes false
  // because the reward request follows it.
  if (isClick && model.IsShowInterstitialAd())
    AdModel::Play(ValueName(SceneType::ScratchCard), AdType::Interstitial, BannerType::size_smart);
}

// Sent with false when the advertisement fails to load and with true when a rewarded one closes. A
// failure to show or an early close sends nothing.
void QnScratcherView::ReportEvent_scratchButtomClick(bool isUnLock) {
  SDKReport::Report(
      kButtonClickEvent,
      bridge::TextMap{{std::string(kUnlockKey), std::string(isUnLock ? kUnlockedText : kLockedText)}});
}

}  // namespace reward::cashout
