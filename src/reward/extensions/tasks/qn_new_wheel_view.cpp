/*
 * Runs one opening of the wheel screen, from building the slots to paying out each spin. A spin
 * passes through PlayClick, GameStart, Play and GameEnd: a free pass or a rewarded advertisement,
 * the result request, the turn onto the slot with the result's id, then the prize view and the
 * counters. isLockView is held from the click until the result pause ends or the attempt fails,
 * and it blocks further spins, closing and the records button meanwhile. Callbacks hold a
 * platform::Ref and look the view up again, because the screen may be gone when they run.
 * UpdateBtn decides after each finished spin whether the opening goes on or closes itself.
 */
#include "reward/extensions/tasks/qn_new_wheel_view.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "frame/audio/button_custom.h"
#include "frame/locale/language_manager.h"
#include "frame/ports.h"
#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/data/random.h"
#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/physics/physics2d.h"
#include "platform/text/ascii.h"
#include "platform/text/string_format.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tweening.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_credit_card_view.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/cashout/qn_withdraw_info.h"
#include "reward/cashout/qn_withdraw_utils.h"
#include "reward/core/ad_model.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_guide_view_new_wheel.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/report_events.h"
#include "reward/core/reward_audio.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/extensions/tasks/qn_bonus_pool_record_model.h"
#include "reward/extensions/tasks/qn_new_wheel_item.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnNewWheelView: ";

// Stays 0 until the records button is pressed while the guide hand is showing. Once it is 1,
// CheckShowRecordGuide no longer asks for the records.
platform::Stored<int>& RecordGuide() {
  static platform::Stored<int> flag{std::string(tasks::kNewWheelRecordGuideKey), 0};
  return flag;
}

bridge::TextMap IdValue() {
  return bridge::TextMap{
      {std::string(QnNewWheelView::kIdKey), std::to_string(QnNewWheelModel::Instance().ItemConfig.id)}};
}

bridge::TextMap PrizeValues(const QnNewWheelInfo& info) {
  return bridge::TextMap{{std::string(QnNewWheelView::kIdKey), std::to_string(info.id)},
                         {std::string(tasks::kPrizeTypeKey), std::to_string(info.type)},
                         {std::string(QnNewWheelView::kRateKey), QnNewWheelItem::RateText(info.rate)}};
}

void SetShown(platform::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

void QnNewWheelView::Bind(platform::Binding<QnNewWheelView>& b) {
  b.Field("backBtn", &QnNewWheelView::backBtn)
      .Field("playBtn", &QnNewWheelView::playBtn)
      .Field("itemOri", &QnNewWheelView::itemOri)
      .Field("itemParent", &QnNewWheelView::itemParent)
      .Field("textParent", &QnNewWheelView::textParent)
      .Field("pointer", &QnNewWheelView::pointer)
      .Field("light", &QnNewWheelView::light)
      .Field("recordBtn", &QnNewWheelView::recordBtn)
      .Field("isAdTips", &QnNewWheelView::isAdTips)
      .Field("currentText", &QnNewWheelView::currentText)
      .Field("withdrawRecordGuideHand", &QnNewWheelView::withdrawRecordGuideHand);
}
BG_REGISTER_COMPONENT(QnNewWheelView);

// For 8 slots the angle is 45, half is 22 and the jitter runs from -20 to 20, so the rest position
// keeps clear of the sector's edges. At 90 slots the angle is 4 and both bounds are 0; one slot
// more would put the minimum above the maximum. Sectors narrower than kFullSizeAngle shrink icon
// and text in proportion. Zero slots return the defaults, which avoids the division.
QnNewWheelView::Geometry QnNewWheelView::GeometryOf(std::size_t n) {
  Geometry g;
  if (n == 0) return g;
  g.angle = 360.0F / static_cast<float>(n);
  const int half = static_cast<int>(g.angle) / 2;
  g.jitterMin = 2 - half;
  g.jitterMax = half - 2;
  g.scale = g.angle < QnNewWheelItem::kFullSizeAngle ? g.angle / QnNewWheelItem::kFullSizeAngle : 1.0F;
  return g;
}

// kBaseTurn is four whole turns, so it adds spin without changing where the wheel rests. With 8
// slots, index 3 and jitter 5 the end value is -1440 - 135 + 5 = -1570, the same rest position as
// -130.
float QnNewWheelView::TurnEnd(float angle, int index, int jitter) {
  return kBaseTurn - angle * static_cast<float>(index) + static_cast<float>(jitter);
}

// A negative levelMaxPerDay means no daily cap. With 5 per round, 10 per day and 8 already spun,
// the result is min(5, 2) = 2. With 12 spun the remainder is -2 and is raised to 0, so the result
// can't be mistaken for the -1 that marks levelMaxPerRound as not yet worked out.
int QnNewWheelView::Allowance(const QnGameSceneConfig& row, int currentLevel) {
  int allowed = row.levelMaxPerRound == -1 ? 999 : row.levelMaxPerRound;
  if (row.levelMaxPerDay >= 0) allowed = std::min(allowed, row.levelMaxPerDay - currentLevel);
  return std::max(allowed, 0);
}

void QnNewWheelView::Start() {
  QnNewWheelModel& model = QnNewWheelModel::Instance();
  platform::WireClick(backBtn, *this, [](QnNewWheelView& v) { v.CloseView(true); });
  if (frame::ButtonCustom* play = playBtn.Get()) {
    play->isOpenClickScale = true;
    platform::Ref<QnNewWheelView> self(this);
    play->onClick.AddListener([self] {
      if (QnNewWheelView* v = self.Get()) v->PlayClick();
    });
  }
  platform::WireClick(recordBtn, *this, &QnNewWheelView::OnRecordClick);
  if (platform::Button* back = backBtn.Get()) {
    platform::Transform& t = back->transform();
    // Starting from zero scale hides the close button for the first kCloseDelay seconds; the tween
    // then grows it to full size.
    t.SetLocalScale({0, 0, 0});
    platform::DOScale(t, 1.0F, kCloseGrow).SetDelay(kCloseDelay);
  }
  // An opening that spins at once skips the guide. Otherwise the guide's answer decides whether
  // the first spin goes without an advertisement, so it must be known before the advertisement
  // hint is set on the next line.
  if (!model.isPlay) isHideAds = QnGuideView_NewWheel::ShowView(this);
  SetShown(isAdTips.Get(), !isHideAds);
  Layout();
  SDKExtendsReport::Report(SDKExtendsReportEvent::NewWheel_page_show, IdValue());
  // This comes after Layout for two reasons: Play searches the slots that Layout creates, and
  // Layout's UpdateBtn would show the play button again if it were hidden earlier. Clearing isPlay
  // makes the automatic spin a one-time request, so the next opening starts normally.
  if (model.isPlay) {
    if (frame::ButtonCustom* play = playBtn.Get()) play->gameObject().SetActive(false);
    model.isPlay = false;
    isHideAds = true;
    PlayClick();
  }
  CheckShowRecordGuide();
}

// Layout moves the award texts out of their slots to textParent, so destroying a slot would leave
// its text behind. That is why the texts are tracked and destroyed separately.
void QnNewWheelView::ClearSlots() {
  for (auto& item : items)
    if (QnNewWheelItem* slot = item.Get()) platform::Destroy(&slot->gameObject());
  for (auto& text : movedTexts_)
    if (platform::GameObject* go = text.Get()) platform::Destroy(go);
  items.clear();
  movedTexts_.clear();
}

void QnNewWheelView::Layout() {
  UpdateBtn();
  // A layout after a failed spin replaces the earlier slots instead of adding a second set.
  ClearSlots();
  const std::vector<QnNewWheelInfo>& slots = QnNewWheelModel::Instance().ItemConfig.wheelRewards;
  platform::GameObject* ori = itemOri.Get();
  platform::Transform* parent = itemParent.Get();
  if (!ori || !parent || slots.empty()) return;
  const Geometry g = GeometryOf(slots.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    platform::GameObject* copy = platform::Instantiate(*ori, parent);
    if (!copy) continue;
    copy->SetActive(true);
    copy->transform().SetParent(parent, false);
    // Each copy becomes the first sibling, so the slots end up under the parent in reverse order
    // of the configuration.
    copy->transform().SetAsFirstSibling();
    QnNewWheelItem* item = copy->GetComponent<QnNewWheelItem>();
    if (!item) continue;
    item->Layout(g.angle, static_cast<int>(i), slots[i]);
    if (platform::Text* text = item->awardText.Get()) {
      // The text changes parent only after the slot's own Layout has placed it. Without a
      // textParent it stays in the slot.
      if (platform::Transform* texts = textParent.Get()) text->transform().SetParent(texts, true);
      movedTexts_.emplace_back(&text->gameObject());
    }
    items.emplace_back(item);
  }
}

// The allowance is worked out once per opening, while levelMaxPerRound is still -1. Today's count
// rises with each spin, so working it out again would charge finished spins twice: with 3 left,
// after 2 spins the allowance would read 1 against playTimes 2 and the screen would close a spin
// early.
void QnNewWheelView::UpdateBtn() {
  QnNewWheelModel& model = QnNewWheelModel::Instance();
  if (levelMaxPerRound == -1) {
    const QnGameSceneConfig row = model.sceneConfig.value_or(QnGameSceneConfig{});
    levelMaxPerRound = Allowance(row, model.currentLevel());
  }
  // The first condition keeps a fresh screen open even when the allowance is 0. With an allowance
  // of 3 the screen closes when playTimes reaches 3.
  if (playTimes >= 1 && playTimes >= levelMaxPerRound) {
    CloseView(false);
    return;
  }
  if (platform::Text* text = currentText.Get()) {
    // A counter says nothing when at most one spin is allowed, so the default text takes its
    // place.
    if (levelMaxPerRound <= 1) {
      text->SetText(std::string(LoginConfig::kCommonDefault));
    } else {
      text->SetText(platform::text::StringFormat(
          frame::LanguageManager::Ins().GetTextByKey(kCounterKey) + std::string(kCounterSuffix), playTimes,
          levelMaxPerRound));
    }
  }
  if (frame::ButtonCustom* play = playBtn.Get()) play->gameObject().SetActive(true);
}

void QnNewWheelView::Unlock() {
  isLockView = false;
}

// The click sound plays even while the screen is locked; everything after it is for an accepted
// click only.
void QnNewWheelView::PlayClick() {
  if (AudioManager* audio = AudioManager::Instance.Get())
    audio->SoundPlay(SoundNameText(SoundName::GameEnsure), 1);
  if (isLockView) return;
  SDKExtendsReport::Report(SDKExtendsReportEvent::NewWheel_spin_click, IdValue());
  // Locked before the advertisement or the request starts, so a second click can't begin a
  // parallel spin. Each path that ends the attempt has to call Unlock, or the play, close and
  // records buttons stay dead.
  isLockView = true;
  // The free pass is used up here, so the next spin goes through an advertisement.
  if (isHideAds) {
    isHideAds = false;
    GameStart();
    return;
  }
  // The second rewarded unit is chosen when its id is configured. A missing topOnConfig falls back
  // to the first.
  const auto& topOn = SDKConfig::Instance().loginConfig.topOnConfig;
  const bool second = topOn && !topOn->rewardUnitId2.empty();
  platform::Ref<QnNewWheelView> self(this);
  auto unlock = [self] {
    if (QnNewWheelView* v = self.Get()) v->Unlock();
  };
  AdModel::Callbacks callbacks = AdModel::RewardedCallbacks(unlock, [self] {
    if (QnNewWheelView* v = self.Get()) v->GameStart();
  });
  // Without an answer to the limit the spin would stay locked for good.
  callbacks[adCallbackType::adLimit] = unlock;
  AdModel::Play(ValueName(ExtendsSceneType::NewLuckyWheel), second ? AdType::reward2 : AdType::reward,
                BannerType::size_smart, std::move(callbacks));
}

// A failed request rebuilds the wheel and releases the lock so that the user can try again. No
// spin is counted in that case, since counting happens in GameEnd.
void QnNewWheelView::GameStart() {
  platform::Ref<QnNewWheelView> self(this);
  QnNewWheelModel::ReqFinished(
      [self](const QnNewWheelReward& reward) {
        if (QnNewWheelView* v = self.Get()) v->Play(reward);
      },
      [self](const std::string&) {
        if (QnNewWheelView* v = self.Get()) {
          v->Layout();
          v->Unlock();
        }
      });
}

// Looked up on first use and then cached; while nothing is held, the next call looks again.
platform::Animation* QnNewWheelView::LightAni() {
  if (!lightAni_)
    if (platform::Image* image = light.Get()) lightAni_ = image->GetComponent<platform::Animation>();
  return lightAni_.Get();
}

// Turns the wheel onto the slot whose id matches the result. The server has already chosen the
// prize, so the random part moves only the rest position within that slot's sector.
void QnNewWheelView::Play(const QnNewWheelReward& rewardInfo) {
  if (platform::BoxCollider2D* p = pointer.Get()) p->SetEnabled(true);
  SDKReport::Report(SDKReportEvent::lucky_wheel_play);
  awardIndex = -1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    QnNewWheelItem* item = items[i].Get();
    if (!item) continue;
    item->ResetColor();
    // The loop goes on after a match because every slot needs its color reset. If two slots share
    // the id, the later one wins.
    if (item->data.id == rewardInfo.wheelId) awardIndex = static_cast<int>(i);
  }
  // Without a matching slot there is no angle to turn to. The attempt ends here without GameEnd,
  // so neither today's count nor playTimes moves.
  if (awardIndex < 0) {
    platform::Log::Error(std::string(kLogPrefix) + "no slot has the result's id " +
                         std::to_string(rewardInfo.wheelId));
    Unlock();
    Layout();
    return;
  }
  if (platform::Animation* ani = LightAni()) ani->Stop();
  if (platform::Image* image = light.Get()) image->color = platform::Color(1, 1, 1, 1);
  // Uses the same slot count as Layout, so the turn is measured in the sector angle the slots were
  // placed with.
  const Geometry g = GeometryOf(QnNewWheelModel::Instance().ItemConfig.wheelRewards.size());
  // Range leaves out its upper bound, hence the + 1: with 8 slots, 20 can be drawn as well as -20.
  const int jitter = platform::Random::Derive().Range(g.jitterMin, g.jitterMax + 1);
  platform::Transform* wheel = itemParent.Get();
  if (!wheel) return;
  platform::Ref<QnNewWheelView> self(this);
  platform::DOLocalRotate(*wheel, {0, 0, TurnEnd(g.angle, awardIndex, jitter)}, kSpinSeconds)
      .SetEase(platform::Ease::OutCirc)
      .OnComplete([self, rewardInfo] {
        QnNewWheelView* v = self.Get();
        if (!v) return;
        if (platform::Image* image = v->light.Get()) image->color = platform::Color(1, 1, 1, 1);
        if (platform::Transform* t = v->itemParent.Get()) platform::Tweening::Kill(t);
        // awardIndex still fits items here: the lock keeps another spin from starting during the
        // turn, so no failed spin can rebuild the slots underneath it.
        QnNewWheelItem* winner = v->items[static_cast<std::size_t>(v->awardIndex)].Get();
        // Copied out of the slot, because GameEnd runs on after a pause and the slot may be
        // destroyed by then. It keeps its defaults if the winner is already gone.
        QnNewWheelInfo info;
        if (winner) {
          winner->AwardEffect();
          info = winner->data;
        }
        // The request host is preferred so that the payout isn't tied to the life of this screen.
        // The view itself is the fallback.
        platform::Component* host = frame::ports::RequestHost();
        platform::StartTask(host ? *host : static_cast<platform::Component&>(*v),
                            GameEnd(self, info, rewardInfo));
        if (platform::Image* image = v->light.Get()) platform::Tweening::Kill(&image->transform());
        if (platform::Animation* ani = v->LightAni()) ani->Play(kLightClip);
        if (platform::BoxCollider2D* p = v->pointer.Get()) p->SetEnabled(false);
      });
}

// The arguments are taken by value on purpose: a coroutine keeps its own copies across co_await,
// while references into the tween's callback could dangle once the pause is over.
platform::Task QnNewWheelView::GameEnd(platform::Ref<QnNewWheelView> view, QnNewWheelInfo info,
                                       QnNewWheelReward rewardInfo) {
  co_await platform::WaitForSeconds(kResultPause);
  // Must come before UpdateBtn below, because CloseView returns at once while the lock is held and
  // the screen would then stay open after its last spin.
  if (QnNewWheelView* v = view.Get()) v->Unlock();
  QnNewWheelModel& model = QnNewWheelModel::Instance();
  // Coins take precedence if a result carries both kinds of prize. A result with neither shows no
  // reward view but still counts as a spin.
  if (rewardInfo.addCoin > 0) {
    const bool doubles = model.sceneConfig && model.sceneConfig->doubles == 1;
    cashout::QnRewardView::ShowView(rewardInfo.addCoin, 0, doubles,
                                    ValueName(ExtendsSceneType::NewLuckyWheel));
    SDKExtendsReport::Report(SDKExtendsReportEvent::NewWheel_diamond_get, PrizeValues(info));
  } else if (rewardInfo.withdrawAmount > 0) {
    auto withdraw = std::make_shared<cashout::QnWithdrawInfo>();
    withdraw->amount = rewardInfo.withdrawAmount;
    withdraw->type = QnWithdrawType::new_lucky_wheel;
    withdraw->id = 1;
    withdraw->withdrawType = std::string(tasks::kCashPaymentMethod);
    withdraw->payIcon = std::string(LoginConfig::kCommonDefault);
    cashout::QnRewardView::ShowView(withdraw, false);
    SDKExtendsReport::Report(SDKExtendsReportEvent::NewWheel_money_get, PrizeValues(info));
  }
  // Today's count rises even if the screen has gone, which keeps the daily cap right for the next
  // opening.
  model.SetCurrentLevel(model.currentLevel() + 1);
  QnNewWheelView* v = view.Get();
  if (!v) co_return;
  SetShown(v->isAdTips.Get(), !v->isHideAds);
  // Raised before UpdateBtn so that the counter text and the closing test include the spin just
  // finished.
  ++v->playTimes;
  v->UpdateBtn();
}

// Does nothing while a spin is running. Both ways of closing stamp lastShowTime, from which the
// pacing gate measures its interval. Only a close by the user reports the page quit and may bring
// up an interstitial; the automatic close after the last spin passes false.
void QnNewWheelView::CloseView(bool isClick) {
  if (isLockView) return;
  Destroy();
  ReportEvent_pageQuitClick();
  QnNewWheelModel& model = QnNewWheelModel::Instance();
  model.lastShowTime = platform::DateTime::Now();
  if (!isClick) return;
  SDKExtendsReport::Report(SDKExtendsReportEvent::NewWheel_page_quit, IdValue());
  if (model.IsShowInterstitialAd())
    AdModel::Play(ValueName(ExtendsSceneType::NewLuckyWheel), AdType::Interstitial, BannerType::size_smart);
}

// Asks for the records at each opening until the guide has been used. The hand appears if at least
// one entry has transferStatus 2, so an empty list shows nothing. The answer is kept for
// OnRecordClick whether or not the hand appears.
void QnNewWheelView::CheckShowRecordGuide() {
  if (RecordGuide().Get() != 0) return;
  platform::Ref<QnNewWheelView> self(this);
  cashout::QnWithdrawUtils::GetWithdrawRecord(
      QnWithdrawType::new_lucky_wheel, [self](const QnInvitationAdWithdrawRecord& record) {
        QnNewWheelView* v = self.Get();
        if (!v) return;
        v->_withdrawRecord = record;
        const bool paid = std::any_of(record.beanList.begin(), record.beanList.end(),
                                      [](const auto& e) { return e.transferStatus == 2; });
        if (paid) SetShown(v->withdrawRecordGuideHand.Get(), true);
      });
}

void QnNewWheelView::OnRecordClick() {
  if (isLockView) return;
  // Pressing the button while the hand shows completes the guide for good, through the stored
  // flag.
  if (platform::GameObject* hand = withdrawRecordGuideHand.Get(); hand && hand->activeSelf()) {
    RecordGuide().Set(1);
    hand->SetActive(false);
  }
  const std::string currency =
      FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.currency : std::string();
  // Upper-casing makes the currency comparison independent of letter case. A match opens the card
  // view instead of the records.
  if (platform::text::ToUpperAscii(currency) == QnSDK::kCardCurrencyCode) {
    cashout::QnCreditCardView::ShowView();
    return;
  }
  // The record fetched at opening is handed over once and then dropped, so later clicks pass just
  // the type and don't show an outdated list.
  if (_withdrawRecord) {
    QnBonusPoolRecordModel::Instance().Show(*_withdrawRecord);
    _withdrawRecord.reset();
  } else {
    QnBonusPoolRecordModel::Instance().Show(QnWithdrawType::new_lucky_wheel);
  }
}

}  // namespace reward
