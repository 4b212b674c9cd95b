/*
 * Runs one play from tap to prize. Start wires the buttons, lays out the earlier draws and may
 * start the pointing hand; a pick locks the screen and asks for the reward, at once or after an
 * advertisement. The reply starts GameEnd, which carries the reward through its timed steps and
 * hands it to GiveReward. isLockView is the shared gate: while it is set, further picks and
 * CloseView do nothing. Work that waits holds a Ref and looks the view up again afterwards,
 * because the view may be gone by then.
 */
#include "reward/extensions/tasks/qn_guess_color_view.h"

#include <memory>
#include <string>
#include <utility>

#include "frame/locale/language_manager.h"
#include "platform/core/log.h"
#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/tween/tweening.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_tweens.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/cashout/qn_withdraw_info.h"
#include "reward/core/ad_model.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnGuessColorView: ";

// Created on first use. Start tests only whether this key exists, so it is the write itself, not
// the value, that turns the hand guide off.
platform::Stored<int>& HandGuide() {
  static platform::Stored<int> flag{std::string(tasks::kGuessColorHandGuideKey), 0};
  return flag;
}

// Entry `number` - 1 of a picture list; nothing, with one error line, outside it.
template <class T>
std::shared_ptr<T> Picture(const std::vector<std::shared_ptr<T>>& list, int number, std::string_view what) {
  // Number 1 is entry 0. With 10 pictures, 0 and 11 both give null; the lower bound is needed
  // because 0 would pass the size test and then index before the list.
  if (number >= 1 && static_cast<std::size_t>(number) <= list.size())
    return list[static_cast<std::size_t>(number) - 1];
  platform::Log::Error(std::string(kLogPrefix) + std::string(what) + " " + std::to_string(number) +
                       " has no picture among " + std::to_string(list.size()));
  return nullptr;
}

}  // namespace

void QnGuessColorView::Bind(platform::Binding<QnGuessColorView>& b) {
  b.Field("backBtn", &QnGuessColorView::backBtn)
      .Field("chooseBtns", &QnGuessColorView::chooseBtns)
      .Field("rewardTexture", &QnGuessColorView::rewardTexture)
      .Field("historyItem", &QnGuessColorView::historyItem)
      .Field("tipsObj", &QnGuessColorView::tipsObj)
      .Field("historyContent", &QnGuessColorView::historyContent)
      .Field("pokersBig", &QnGuessColorView::pokersBig)
      .Field("pokersSmall", &QnGuessColorView::pokersSmall)
      .Field("NumSprites", &QnGuessColorView::NumSprites)
      .Field("jokerImg", &QnGuessColorView::jokerImg)
      .Field("numImg", &QnGuessColorView::numImg)
      .Field("rewardText", &QnGuessColorView::rewardText)
      .Field("mask", &QnGuessColorView::mask)
      .Field("tipsHand", &QnGuessColorView::tipsHand);
}
BG_REGISTER_COMPONENT(QnGuessColorView);

void QnGuessColorView::Start() {
  // CloseView returns early while the screen is locked, so this button has no effect between a
  // pick and the release of the lock.
  platform::WireClick(backBtn, *this, [](QnGuessColorView& v) { v.CloseView(false); });
  for (std::size_t i = 0; i < chooseBtns.size(); ++i) {
    // Choices are numbered from 1: the first button sends 1. The number is captured by value
    // because the loop has ended long before a click.
    const int index = static_cast<int>(i) + 1;
    platform::WireClick(chooseBtns[i], *this, [index](QnGuessColorView& v) { v.OnChooseClick(index); });
  }
  const auto& history = QnGuessColorModel::Instance().ItemConfig.rewardHistory;
  if (history) {
    // With three earlier draws, i = 2 makes 3 == 3 and marks the third card as the latest.
    for (std::size_t i = 0; i < history->size(); ++i) AddHistory((*history)[i], i + 1 == history->size());
  }
  // The key is written by the first accepted pick, so a player who closes the screen without
  // picking gets the hand again next time.
  if (!platform::Settings::Current().HasKey(tasks::kGuessColorHandGuideKey))
    handGuide_ = platform::StartTask(*this, ShowHandGuide(platform::Ref<QnGuessColorView>(this)));
  // Holds the default text until GameEnd writes the result.
  if (platform::Text* text = rewardText.Get()) text->SetText(std::string(LoginConfig::kCommonDefault));
}

// Adds one card to the history by copying the template. The copy is activated explicitly, so the
// template itself can stay inactive. A card number without a picture still gets its row, along
// with an error line from Picture.
void QnGuessColorView::AddHistory(int rewardId, bool isLast) {
  platform::GameObject* item = historyItem.Get();
  platform::RectTransform* content = historyContent.Get();
  if (!item || !content) return;
  platform::GameObject* copy = platform::Instantiate(*item, &content->transform());
  if (!copy) return;
  copy->transform().SetParent(&content->transform(), false);
  copy->SetActive(true);
  if (auto* image = copy->GetComponent<platform::Image>())
    image->SetSprite(Picture(pokersSmall, rewardId, "history card"));
  if (isLast)
    if (platform::Transform* marker = copy->transform().Find(std::string(kMarkerChild)))
      marker->gameObject().SetActive(true);
}

// Switching the hand off also ends ShowHandGuide: its loop tests the hand's active flag after each
// wait and returns, at most one kHandStep later.
void QnGuessColorView::HideHand() {
  if (platform::GameObject* tips = tipsObj.Get()) tips->SetActive(false);
  if (platform::Transform* hand = tipsHand.Get()) hand->gameObject().SetActive(false);
}

// The lock is set before anything asynchronous starts, so a second tap cannot start a second
// request or advertisement.
void QnGuessColorView::OnChooseClick(int index) {
  if (isLockView) return;
  for (std::size_t i = 0; i < chooseBtns.size(); ++i) {
    // The picked button keeps its listener here: after a failed request or an abandoned
    // advertisement it is the one choice left to tap. For index 2 the loop skips i = 1.
    if (static_cast<int>(i) == index - 1) continue;
    platform::Button* other = chooseBtns[i].Get();
    if (!other) continue;
    other->onClick.RemoveAllListeners();
    if (auto* image = other->GetComponent<platform::Image>())
      image->color = platform::Color(kGreyChannel, kGreyChannel, kGreyChannel, 1);
  }
  currentChoice = index;
  HideHand();
  HandGuide().Set(1);
  isLockView = true;
  QnGuessColorConfigs& config = QnGuessColorModel::Instance().ItemConfig;
  // With freeTimes 2, a playTimes of 1 goes straight to the request and a playTimes of 2 needs an
  // advertisement. isLoadFail_ skips the advertisement because the failed attempt had already
  // passed this point and was not counted as a play.
  if (config.playTimes < config.freeTimes || isLoadFail_) {
    GETReward(index);
    return;
  }
  platform::Ref<QnGuessColorView> self(this);
  auto unlock = [self] {
    if (QnGuessColorView* v = self.Get()) v->isLockView = false;
  };
  AdModel::Callbacks callbacks = AdModel::RewardedCallbacks(unlock, [self, index] {
    if (QnGuessColorView* v = self.Get()) v->GETReward(index);
  });
  // An empty handler replaces whatever entry the map may already hold under loadShow.
  callbacks[adCallbackType::loadShow] = [] {};
  // Without an answer to the limit the screen would stay locked, its close button dead.
  callbacks[adCallbackType::adLimit] = unlock;
  AdModel::Play(std::string(ValueName(ExtendsSceneType::GuessColor)), AdType::reward2, BannerType::size_smart,
                std::move(callbacks));
}

// On success the lock stays on until GiveReward; on failure it is released here and the next tap
// repeats the request. The play is counted only on success.
void QnGuessColorView::GETReward(int index) {
  platform::Ref<QnGuessColorView> self(this);
  QnGuessColorModel::ReqReward(
      index,
      [self, index](const QnGuessColorReward& reward) {
        QnGuessColorView* v = self.Get();
        if (!v) return;
        v->isLoadFail_ = false;
        // Only now does the picked choice become inert as well, since no retry is needed any more.
        if (index >= 1 && static_cast<std::size_t>(index) <= v->chooseBtns.size())
          if (platform::Button* picked = v->chooseBtns[static_cast<std::size_t>(index) - 1].Get())
            picked->onClick.RemoveAllListeners();
        ++QnGuessColorModel::Instance().ItemConfig.playTimes;
        // GameEnd takes the reward by value: the reference belongs to this callback, while the
        // coroutine runs on for seconds after it returns.
        platform::StartTask(*v, GameEnd(self, reward));
      },
      [self](const std::string&) {
        QnGuessColorView* v = self.Get();
        if (!v) return;
        v->isLockView = false;
        v->isLoadFail_ = true;
      });
}

// The waits add up to 0.2 + 1 + 4 x 1 + 2 + 1 = 8.2 s. After each one the view is fetched again,
// and the sequence stops quietly if it has been destroyed.
platform::Task QnGuessColorView::GameEnd(platform::Ref<QnGuessColorView> view, QnGuessColorReward reward) {
  QnGuessColorView* v = view.Get();
  if (!v) co_return;
  if (platform::RawImage* card = v->rewardTexture.Get())
    card->SetTexture(Picture(v->pokersBig, reward.result, "card"));
  if (platform::RawImage* joker = v->jokerImg.Get()) platform::DOFade(*joker, 0, 0.3F);
  co_await platform::WaitForSeconds(0.2F);
  if (!(v = view.Get())) co_return;
  if (platform::Image* num = v->numImg.Get()) platform::DOFade(*num, 1, 0.5F);
  co_await platform::WaitForSeconds(1);
  // Shows entries 3, 2, 1, 0 for a second each. If NumSprites is shorter, the previous picture
  // stays but the timing is unchanged.
  for (int n = 3; n >= 0; --n) {
    if (!(v = view.Get())) co_return;
    if (platform::Image* num = v->numImg.Get()) {
      if (static_cast<std::size_t>(n) < v->NumSprites.size())
        num->SetSprite(v->NumSprites[static_cast<std::size_t>(n)]);
    }
    co_await platform::WaitForSeconds(1);
  }
  if (!(v = view.Get())) co_return;
  if (platform::Image* num = v->numImg.Get()) platform::DOFade(*num, 0, 0.3F);
  // The slide lasts 2 s, the same as the wait below; change both together, or the fade and the
  // result text will start before the cover has stopped.
  if (platform::RectTransform* cover = v->mask.Get()) platform::DOAnchorPos(*cover, {0, kMaskEndY}, 2);
  co_await platform::WaitForSeconds(2);
  if (!(v = view.Get())) co_return;
  if (platform::RectTransform* cover = v->mask.Get())
    if (auto* picture = cover->GetComponent<platform::RawImage>()) platform::DOFade(*picture, 0, 0.5F);
  if (platform::Text* text = v->rewardText.Get())
    text->SetText(frame::LanguageManager::Ins().GetTextByKey(reward.rewardType != 0 ? kWinKey : kNoWinKey));
  co_await platform::WaitForSeconds(1);
  if (!(v = view.Get())) co_return;
  v->GiveReward(reward);
}

void QnGuessColorView::GiveReward(const QnGuessColorReward& reward) {
  // Reported ahead of the switch, so plays that win nothing are reported too.
  SDKExtendsReport::Report(
      SDKExtendsReportEvent::Guess_Color_reward_get,
      bridge::TextMap{{std::string(tasks::kPrizeTypeKey), std::to_string(reward.rewardType)}});
  const std::string placement(ValueName(ExtendsSceneType::GuessColor));
  switch (reward.rewardType) {
    case 3:
      // The listener takes the place of the reward view, so the host then has to show the prize
      // itself; it receives addCoin but not addBonus.
      if (QnGuessColorModel::customRewardListener) {
        QnGuessColorModel::customRewardListener(reward.addCoin);
      } else {
        cashout::QnRewardView::ShowView(reward.addCoin, reward.addBonus, false, placement);
      }
      break;
    case 2:
      // Only a positive amount opens the cash prize; otherwise a warning is logged and the screen
      // still closes below.
      if (reward.withdrawAmount > 0) {
        auto withdraw = std::make_shared<cashout::QnWithdrawInfo>();
        withdraw->amount = reward.withdrawAmount;
        withdraw->type = QnWithdrawType::new_lucky_wheel;
        withdraw->id = 1;
        withdraw->withdrawType = std::string(tasks::kCashPaymentMethod);
        withdraw->payIcon = std::string(LoginConfig::kCommonDefault);
        cashout::QnRewardView::ShowView(withdraw, false);
      } else {
        platform::Log::Warning(std::string(kLogPrefix) + "a cash prize of " +
                               std::to_string(reward.withdrawAmount) + " is not offered");
      }
      break;
    case 1:
      cashout::QnRewardView::ShowView(reward.addCoin, reward.addBonus, false, placement);
      break;
    default:
      break;
  }
  // Must come before CloseView, which refuses to close a locked screen. Without a prize the screen
  // stays open on its result text and the player leaves by the back button.
  isLockView = false;
  if (reward.rewardType != 0) CloseView(false);
}

platform::Task QnGuessColorView::ShowHandGuide(platform::Ref<QnGuessColorView> view) {
  QnGuessColorView* v = view.Get();
  if (!v) co_return;
  // Fewer than four buttons shorten the cycle; none at all ends the guide before the modulo below
  // could divide by zero.
  const std::size_t choices = std::min(v->chooseBtns.size(), kHandChoices);
  platform::Transform* hand = v->tipsHand.Get();
  if (!hand || choices == 0) co_return;
  std::size_t counter = 0;
  if (platform::Button* first = v->chooseBtns[0].Get()) hand->SetPosition(first->transform().position());
  hand->gameObject().SetActive(true);
  counter = 1;
  co_await platform::WaitForSeconds(kHandStep);
  while (true) {
    if (!(v = view.Get())) co_return;
    hand = v->tipsHand.Get();
    if (!hand || !hand->gameObject().activeSelf()) co_return;
    const std::size_t target = counter % choices;
    if (platform::Button* choice = v->chooseBtns[target].Get()) {
      // With four choices the targets run 1, 2, 3, 0, 1: the hand glides to each of the later ones
      // and jumps back to the first instead of sweeping across the row.
      if (target == 0) {
        hand->SetPosition(choice->transform().position());
      } else {
        platform::DOMove(*hand, choice->transform().position(), kHandGlide);
      }
    }
    // Starting again from target keeps the counter between 1 and choices, so it cannot grow
    // without end.
    counter = target + 1;
    co_await platform::WaitForSeconds(kHandStep);
  }
}

// The argument is unnamed and has no effect. The guide task is stopped before the view it moves is
// destroyed.
void QnGuessColorView::CloseView(bool) {
  if (isLockView) return;
  if (handGuide_) platform::StopTask(handGuide_);
  Destroy();
  ReportEvent_pageQuitClick();
}

}  // namespace reward
