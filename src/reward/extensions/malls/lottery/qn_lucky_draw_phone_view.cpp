#include "reward/extensions/malls/lottery/qn_lucky_draw_phone_view.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

#include "bridge/platform_util.h"
#include "frame/locale/language_manager.h"
#include "frame/net/download_cache.h"
#include "frame/net/net_utils.h"
#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "platform/data/json.h"
#include "platform/data/random.h"
#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/system/screen.h"
#include "platform/text/ascii.h"
#include "platform/text/string_format.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_types.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "reward/core/ad_model.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/extensions/malls/lottery/lottery_constants.h"
#include "reward/extensions/malls/lottery/qn_lucky_draw_phone_model.h"
#include "reward/extensions/malls/lottery/qn_lucky_draw_phone_rule_model.h"
#include "reward/extensions/malls/lottery/rotary_table_panel.h"

namespace reward {

namespace {

using M = QnLuckyDrawPhoneModel;
using Self = platform::Ref<QnLuckyDrawPhoneView>;
constexpr std::string_view kLogPrefix = "QnLuckyDrawPhoneView: ";

std::string Lang(std::string_view key) {
  return frame::LanguageManager::Ins().GetTextByKey(key);
}

platform::Stored<std::string>& StoredTitle() {
  static platform::Stored<std::string> value{std::string(QnLuckyDrawPhoneView::kActivityTitleKey), ""};
  return value;
}

platform::Stored<std::int32_t>& StoredGuide() {
  static platform::Stored<std::int32_t> value{std::string(QnLuckyDrawPhoneView::kGuideKey), 0};
  return value;
}

void SetText(const platform::Ref<platform::Text>& target, const std::string& text) {
  if (platform::Text* t = target.Get()) t->SetText(text);
}

template <class T>
void SetActive(const platform::Ref<T>& target, bool on) {
  if (T* t = target.Get()) t->gameObject().SetActive(on);
}

platform::Transform* ChildOf(platform::Component* parent, std::string_view name) {
  return parent ? parent->transform().Find(name) : nullptr;
}

void LoadPicture(const std::string& url, platform::Image* image) {
  if (image && !url.empty() && url != LoginConfig::kCommonDefault)
    frame::RemoteImageLoader::SetImage(url, image, LoginConfig::kCommonDefault, {});
}

// Lifted parts draw on the screen's own sorting layer, above the screen.
void RaiseCanvas(const platform::Ref<platform::Canvas>& canvas, std::int32_t order,
                 const std::string& layer) {
  if (platform::Canvas* c = canvas.Get()) {
    c->sortingLayerName = layer;
    c->overrideSorting = true;
    c->sortingOrder = order;
  }
}

void RebuildLayout(const platform::Ref<platform::Transform>& target) {
  if (platform::Transform* t = target.Get()) {
    if (auto* rect = dynamic_cast<platform::RectTransform*>(t))
      platform::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  }
}

bool IsCandidate(const LotteryProbability& prize, std::int32_t phonekey, std::int32_t lazadakey) {
  switch (prize.RewardType) {
    case 0:
    case 3:
      return true;
    case 1:
      return phonekey < QnLuckyDrawPhoneView::kPhoneDrawLimit;
    case 2:
      return lazadakey <= QnLuckyDrawPhoneView::kLazadaDrawLimit;
    default:
      return false;
  }
}

std::string Masks(std::int32_t count) {
  std::string text;
  for (std::int32_t i = 0; i < count; ++i) text += QnLuckyDrawPhoneView::kMask;
  return text;
}

// Uniform in [low, high], both ends included.
std::int32_t Between(platform::Random& random, std::int32_t low, std::int32_t high) {
  return random.Range(low, high + 1);
}

}  // namespace

void QnLuckyDrawPhoneView::Bind(platform::Binding<QnLuckyDrawPhoneView>& b) {
  using V = QnLuckyDrawPhoneView;
  b.Field("close", &V::close)
      .Field("peraturanBtn", &V::peraturanBtn)
      .Field("phoneRedeemBtn", &V::phoneRedeemBtn)
      .Field("drawBtn", &V::drawBtn)
      .Field("lazadaRedeemBtn", &V::lazadaRedeemBtn)
      .Field("title", &V::title)
      .Field("tweenTxt", &V::tweenTxt)
      .Field("keyTxt", &V::keyTxt)
      .Field("phoneInfoTxt", &V::phoneInfoTxt)
      .Field("phoneInfoCountTxt", &V::phoneInfoCountTxt)
      .Field("lazadaInfoTxt", &V::lazadaInfoTxt)
      .Field("lazadaCountTxt", &V::lazadaCountTxt)
      .Field("phoneIcon", &V::phoneIcon)
      .Field("phonePrecent", &V::phonePrecent)
      .Field("lazadaIcon", &V::lazadaIcon)
      .Field("lazadaPrecent", &V::lazadaPrecent)
      .Field("viewScrollRect", &V::viewScrollRect)
      .Field("tablePanel", &V::tablePanel)
      .Field("toast", &V::toast)
      .Field("toastTxt", &V::toastTxt)
      .Field("TipsView", &V::TipsView)
      .Field("TipsIcon", &V::TipsIcon)
      .Field("TipsOk", &V::TipsOk)
      .Field("luckyDrawTaskItems", &V::luckyDrawTaskItems)
      .Field("names", &V::names)
      .Field("guidemask", &V::guidemask)
      .Field("mask", &V::mask)
      .Field("TextBg", &V::TextBg)
      .Field("guideButton", &V::guideButton)
      .Field("hand", &V::hand)
      .Field("guideText", &V::guideText)
      .Field("guideCanvas0", &V::guideCanvas0)
      .Field("guideCanvas1", &V::guideCanvas1)
      .Field("guideCanvas2", &V::guideCanvas2)
      .Field("guideCanvas3", &V::guideCanvas3)
      .Field("guideCanvas4", &V::guideCanvas4)
      .Field("guideCanvas5", &V::guideCanvas5)
      .Field("guideCanvas6", &V::guideCanvas6)
      .Field("guideCanvas7", &V::guideCanvas7)
      .Field("guideCanvas8", &V::guideCanvas8)
      .Method("HideToast", &V::HideToast);
}
BG_REGISTER_COMPONENT(QnLuckyDrawPhoneView);

// --- Rules ---

bool QnLuckyDrawPhoneView::IsNewActivity(const std::string& storedTitle, const std::string& title,
                                         std::int32_t overYear, std::int32_t overMonth, std::int32_t overDay,
                                         const platform::DateTime& today) {
  if (storedTitle != title) return true;
  if (overYear < 1) return true;
  return std::make_tuple(today.Year(), today.Month(), today.Day()) >=
         std::make_tuple(overYear, overMonth, overDay);
}

std::int64_t QnLuckyDrawPhoneView::CandidateWeight(const std::vector<LotteryProbability>& prizes,
                                                   std::int32_t phonekey, std::int32_t lazadakey,
                                                   std::size_t cells) {
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < prizes.size() && i < cells; ++i) {
    if (IsCandidate(prizes[i], phonekey, lazadakey) && prizes[i].Chance > 0) sum += prizes[i].Chance;
  }
  return sum;
}

std::optional<std::int32_t> QnLuckyDrawPhoneView::PickPrize(const std::vector<LotteryProbability>& prizes,
                                                            std::int32_t phonekey, std::int32_t lazadakey,
                                                            std::size_t cells, std::int32_t r) {
  std::int64_t total = 0;
  for (std::size_t i = 0; i < prizes.size() && i < cells; ++i) {
    if (!IsCandidate(prizes[i], phonekey, lazadakey) || prizes[i].Chance <= 0) continue;
    total += prizes[i].Chance;
    if (total > r) return static_cast<std::int32_t>(i);
  }
  return std::nullopt;
}

std::string QnLuckyDrawPhoneView::TickerLine(std::string_view currency, const std::vector<std::string>& names,
                                             const std::string& phrase, const std::string& title1,
                                             const std::string& title2, platform::Random& random) {
  std::string who;
  if (currency == DoubleExtensions::kIdrCurrencyCode) {
    who = std::string(kIdrPrefix) + Masks(Between(random, 5, 10)) + std::to_string(Between(random, 0, 9999));
  } else if (currency == QnSDK::kRubCurrencyCode) {
    who = std::to_string(Between(random, 0, 9999));
    who += Masks(Between(random, 7, 15)) + std::to_string(Between(random, 0, 9999));
  } else if (currency == QnSDK::kNgnCurrencyCode) {
    who = std::string(kNgnPrefix) + Masks(9) + std::to_string(Between(random, 0, 9999));
  } else if (currency == QnSDK::kThbCurrencyCode) {
    who = std::string(kThbPrefix) + Masks(6) + std::to_string(Between(random, 0, 9999));
  } else {
    for (int i = 0; i < 4 && !names.empty(); ++i)
      who += names[static_cast<std::size_t>(random.Range(0, static_cast<int>(names.size())))];
    who += Masks(Between(random, 5, 7)) + std::string(kOtherSuffix);
  }
  const std::string& prize = random.Range(0, 2) == 0 ? title1 : title2;
  const std::string separator(kTickerSeparator);
  return who + separator + phrase + separator + prize;
}

// --- Opening ---

void QnLuckyDrawPhoneView::Start() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::lucky_draw_page_show);
  if (platform::Canvas* canvas = gameObject().GetComponent<platform::Canvas>()) {
    sortingOrder = canvas->sortingOrder;
    sortingLayer_ = canvas->sortingLayerName;
  }
  if (const LuckyDrawData* data = M::Instance().Data()) {
    lazadaBean = data->lazadaBean;
    platform::json::Parsed<LuckyDrawPhone> parsed = platform::json::Read<LuckyDrawPhone>(data->config);
    if (parsed) {
      luckyDrawPhone = *parsed;
    } else {
      platform::Log::Warning(std::string(kLogPrefix) + "the activity's configuration is unreadable");
    }
  }
  if (platform::Button* b = drawBtn.Get()) {
    if (platform::Transform* t = ChildOf(b, kDrawKeyName)) drawBtnKey = platform::Ref<platform::Transform>(t);
    if (platform::Transform* t = ChildOf(b, kDrawAdsName)) drawBtnAds = platform::Ref<platform::Transform>(t);
  }
  if (platform::Transform* t = ChildOf(TipsView.Get(), kLightName))
    guang = platform::Ref<platform::Transform>(t);

  ActivityCheck();
  platform::WireClick(close, *this, &QnLuckyDrawPhoneView::CloseView);
  platform::WireClick(TipsOk, *this, &QnLuckyDrawPhoneView::TipsOkEvent);
  platform::WireClick(peraturanBtn, *this, &QnLuckyDrawPhoneView::PeraturanBtnClick);
  platform::WireClick(drawBtn, *this, &QnLuckyDrawPhoneView::DrawBtnClick);
  platform::WireClick(guideButton, *this,
                      [](QnLuckyDrawPhoneView& v) { v.OnNextGuide(v.guideButton.Get()); });
  SignUpdate();
  if (StoredGuide().Get() == 0) {
    StoredGuide().Set(1);
    StartGuide();
  }
  BuildTasks();
  if (RotaryTablePanel* table = tablePanel.Get()) {
    Self self(this);
    auto action = [self](bool isBool) {
      if (QnLuckyDrawPhoneView* v = self.Get()) v->DrawBtnPlayAction(isBool);
    };
    table->SetPlayingAction(action, action);
  }
  SetText(title, luckyDrawPhone.title);
  LoadPicture(luckyDrawPhone.phoneIcon, phoneIcon.Get());
  LoadPicture(luckyDrawPhone.lazadaIcon, lazadaIcon.Get());
  M::Instance().title1 = luckyDrawPhone.phoneTitle;
  M::Instance().title2 = luckyDrawPhone.lazadaTitle;
  TweenInit();
  FillPrizes();
  RefreshKeys();
  RefreshPhoneBar();
  for (std::size_t i = 0; i < luckyDrawTaskItems.size(); ++i) {
    LuckyDrawTaskItem* row = luckyDrawTaskItems[i].Get();
    if (!row) continue;
    if (i < luckyDrawTasks.size()) {
      Self self(this);
      row->Init(luckyDrawTasks[i], [self, i] {
        if (QnLuckyDrawPhoneView* v = self.Get()) v->TaskClick(i);
      });
    } else {
      row->gameObject().SetActive(false);
      break;
    }
  }
  RefreshLazadaBar();
  if (platform::Transform* light = guang.Get()) {
    platform::DOLocalRotate(*light, {0, 0, kLightDegrees}, kLightSeconds)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Restart);
  }
}

void QnLuckyDrawPhoneView::ActivityCheck() {
  const platform::DateTime today = platform::DateTime::Now();
  if (!IsNewActivity(StoredTitle().Get(), luckyDrawPhone.title, M::ActivityOverYear(), M::ActivityOverMonth(),
                     M::ActivityOverDay(), today))
    return;
  StoredTitle().Set(luckyDrawPhone.title);
  M::SetPhonekey(0);
  M::SetLazadakey(0);
  M::SetKeyCount(1);
  M::SetSignCount(0);
  M::SetLazadaCount(0);
  M::Set_Year(0);
  M::Set_Month(0);
  M::Set_Day(0);
  const platform::DateTime over = today.Date().AddDays(kActivityDays);
  M::SetActivityOverYear(over.Year());
  M::SetActivityOverMonth(over.Month());
  M::SetActivityOverDay(over.Day());
  M::SetActivityStartYear(today.Year());
  M::SetActivityStartMonth(today.Month());
  M::SetActivityStartDay(today.Day());
}

void QnLuckyDrawPhoneView::SignUpdate() {
  const platform::DateTime today = platform::DateTime::Now();
  if (M::_Year() == 0) {
    SaveSignTime(false);
  } else if (std::make_tuple(M::_Year(), M::_Month(), M::_Day()) <
             std::make_tuple(today.Year(), today.Month(), today.Day())) {
    SaveSignTime(true);
  }
}

void QnLuckyDrawPhoneView::SaveSignTime(bool flag) {
  const platform::DateTime today = platform::DateTime::Now();
  M::Set_Year(today.Year());
  M::Set_Month(today.Month());
  M::Set_Day(today.Day());
  if (!flag) return;
  M::SetSignCount(0);
  M::SetLazadaCount(0);
  M::SetEveryDayDrawCount(kDailyDraws);
}

void QnLuckyDrawPhoneView::BuildTasks() {
  luckyDrawTasks.clear();
  if (lazadaBean.show || M::lazadaCount() == 1)
    luckyDrawTasks.push_back({Lang(kCouponTaskKey), LuckyDrawTask::kCouponVisit, 1, M::lazadaCount(), 1});
  luckyDrawTasks.push_back({Lang(kSignTaskKey), LuckyDrawTask::kSignIn, 1, M::signCount(), 1});
}

void QnLuckyDrawPhoneView::FillPrizes() {
  RotaryTablePanel* table = tablePanel.Get();
  platform::Transform* board = table ? table->rewardImgTran.Get() : nullptr;
  if (!board) return;
  const auto& prizes = luckyDrawPhone.lotteryProbabilities;
  for (std::size_t i = 0; i < prizes.size() && static_cast<int>(i) < board->childCount(); ++i) {
    platform::Transform* cell = board->GetChild(static_cast<int>(i));
    if (platform::Transform* picture = cell->Find(kPictureName))
      LoadPicture(prizes[i].Icon, picture->gameObject().GetComponent<platform::Image>());
    if (platform::Transform* caption = cell->Find(kCaptionName)) {
      if (auto* text = caption->gameObject().GetComponent<platform::Text>()) text->SetText(prizes[i].Des);
    }
  }
}

void QnLuckyDrawPhoneView::RefreshKeys() {
  SetText(keyTxt, std::to_string(M::keyCount()));
  SetActive(drawBtnKey, M::keyCount() > 0);
  SetActive(drawBtnAds, M::keyCount() < 1);
}

void QnLuckyDrawPhoneView::RefreshPhoneBar() {
  const std::int32_t held = M::phonekey();
  SetText(phoneInfoTxt, luckyDrawPhone.phoneTitle);
  SetText(phoneInfoCountTxt, std::to_string(held) + std::string(kPhoneCountSuffix));
  if (platform::Image* bar = phonePrecent.Get()) bar->fillAmount = static_cast<float>(held) / kPhoneFull;
  if (platform::Transform* locked = ChildOf(phoneRedeemBtn.Get(), kLockedName))
    locked->gameObject().SetActive(held < kPhoneFull);
}

void QnLuckyDrawPhoneView::RefreshLazadaBar() {
  const std::int32_t held = M::lazadakey();
  SetText(lazadaInfoTxt, luckyDrawPhone.lazadaTitle);
  SetText(lazadaCountTxt, std::to_string(held) + std::string(kLazadaCountSuffix));
  if (platform::Image* bar = lazadaPrecent.Get()) bar->fillAmount = static_cast<float>(held) / kLazadaFull;
  if (platform::Transform* locked = ChildOf(lazadaRedeemBtn.Get(), kLockedName))
    locked->gameObject().SetActive(held < kLazadaFull);
}

// --- Ticker ---

void QnLuckyDrawPhoneView::TweenInit() {
  if (!tweenTxt.Get() || !gameObject().activeInHierarchy()) return;
  ticker_ = platform::StartTask(*this, TickerPass());
}

platform::Task QnLuckyDrawPhoneView::TickerPass() {
  Self self(this);
  platform::Ref<platform::Text> text = tweenTxt;
  const std::string currency =
      FrameConst::loginInfo ? platform::text::ToUpperAscii(FrameConst::loginInfo->accountDto.currency) : "";
  const M& model = M::Instance();
  if (platform::Text* t = text.Get())
    t->SetText(TickerLine(currency, names, Lang(kWinPhraseKey), model.title1, model.title2,
                          platform::Random::Current()));
  co_await platform::WaitForSeconds(kTickerDelay);
  platform::Text* t = text.Get();
  if (!t || !self) co_return;
  const float half = t->preferredWidth() / 2;
  platform::Vector3 at = t->transform().localPosition();
  at.x = half + kTickerLead;
  t->transform().SetLocalPosition(at);
  platform::DOLocalMoveX(t->transform(), -(half + kTickerLead + kTickerTail), kTickerSeconds)
      .SetEase(platform::Ease::Linear)
      .OnComplete([self] {
        if (QnLuckyDrawPhoneView* v = self.Get()) v->TweenInit();
      });
}

// --- Draw ---

std::size_t QnLuckyDrawPhoneView::CellCount() const {
  RotaryTablePanel* table = tablePanel.Get();
  return table ? table->cells.size() : 0;
}

std::optional<std::int32_t> QnLuckyDrawPhoneView::Draw() const {
  const auto& prizes = luckyDrawPhone.lotteryProbabilities;
  const std::int64_t sum = CandidateWeight(prizes, M::phonekey(), M::lazadakey(), CellCount());
  if (sum <= 0) return std::nullopt;
  const auto bound = static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
  return PickPrize(prizes, M::phonekey(), M::lazadakey(), CellCount(),
                   platform::Random::Current().Range(0, bound));
}

void QnLuckyDrawPhoneView::DrawBtnClick() {
  if (lockView) return;
  const bool drawsLeft = M::EveryDayDrawCount() >= 1;
  if (!drawsLeft) ShowToast(Lang(kNoDrawsKey));
  if (isGuideing) {
    if (guideTaget != drawBtn) return;
    const bool guided = M::keyCount() >= 1 && drawsLeft &&
                        luckyDrawPhone.lotteryProbabilities.size() > static_cast<std::size_t>(kGuidedPrize) &&
                        CellCount() > static_cast<std::size_t>(kGuidedPrize);
    if (guided) {
      AddKey(-1);
      M::SetEveryDayDrawCount(M::EveryDayDrawCount() - 1);
      SetActive(hand, false);
      SetActive(mask, false);
      SetActive(TextBg, false);
      drawIndex = kGuidedPrize;
      tablePanel->OnClickDrawFun(kGuidedPrize + 1);
      return;
    }
  }
  SDKExtendsReport::Report(SDKExtendsReportEvent::lucky_draw_click);
  bool started = false;
  if (M::keyCount() >= 1 && drawsLeft) {
    started = DrawEvent(true);
  } else if (M::keyCount() < 1 && drawsLeft) {
    if (Draw()) {
      PlayDrawAd();
      started = true;
    } else {
      ShowToast(Lang(kNothingToDrawKey));
    }
  }
  if (!started && isGuideing) CloseGuide();
}

void QnLuckyDrawPhoneView::PlayDrawAd() {
  Self self(this);
  auto rewarded = std::make_shared<bool>(false);
  auto unlock = [self] {
    if (QnLuckyDrawPhoneView* v = self.Get()) v->isLockView = false;
  };
  AdModel::Play(ValueName(ExtendsSceneType::LuckyDrawPhone), AdType::reward, BannerType::size_smart,
                {{adCallbackType::loadShow, [] {}},
                 {adCallbackType::loadFail, unlock},
                 {adCallbackType::willShowFail, unlock},
                 {adCallbackType::playFinish, [rewarded] { *rewarded = true; }},
                 {adCallbackType::rewardFinish, [rewarded] { *rewarded = true; }},
                 {adCallbackType::close, [self, rewarded, unlock] {
                    QnLuckyDrawPhoneView* v = self.Get();
                    if (!v) return;
                    if (!*rewarded) {
                      unlock();
                      return;
                    }
                    if (!v->DrawEvent(false)) unlock();
                  }}});
}

bool QnLuckyDrawPhoneView::DrawEvent(bool spendKey) {
  if (M::EveryDayDrawCount() < 1) {
    ShowToast(Lang(kNoDrawsKey));
    return false;
  }
  const std::optional<std::int32_t> index = Draw();
  if (!index || !tablePanel) {
    platform::Log::Warning(std::string(kLogPrefix) + "no prize can be drawn; nothing is spent");
    ShowToast(Lang(kNothingToDrawKey));
    return false;
  }
  if (spendKey) AddKey(-1);
  M::SetEveryDayDrawCount(M::EveryDayDrawCount() - 1);
  drawIndex = *index;
  tablePanel->OnClickDrawFun(drawIndex + 1);
  return true;
}

void QnLuckyDrawPhoneView::DrawBtnPlayAction(bool isBool) {
  lockView = isBool;
  if (isBool) return;
  const auto& prizes = luckyDrawPhone.lotteryProbabilities;
  const bool valid = drawIndex >= 0 && static_cast<std::size_t>(drawIndex) < prizes.size();
  const bool popUp = valid && prizes[static_cast<std::size_t>(drawIndex)].RewardType != 3;
  ShowTipsView(drawIndex);
  if (isGuideing && guideTaget == drawBtn) {
    NextGuide();
    // Without a pop-up its button cannot be confirmed: the guide goes on past it.
    if (!popUp) NextGuide();
  }
  GrantPrize(drawIndex);
}

void QnLuckyDrawPhoneView::ShowTipsView(std::int32_t index) {
  const auto& prizes = luckyDrawPhone.lotteryProbabilities;
  if (index < 0 || static_cast<std::size_t>(index) >= prizes.size()) return;
  const LotteryProbability& prize = prizes[static_cast<std::size_t>(index)];
  if (prize.RewardType == 3) return;
  SetActive(TipsView, true);
  LoadPicture(prize.Icon, TipsIcon.Get());
}

void QnLuckyDrawPhoneView::GrantPrize(std::int32_t index) {
  const auto& prizes = luckyDrawPhone.lotteryProbabilities;
  if (index < 0 || static_cast<std::size_t>(index) >= prizes.size()) return;
  const LotteryProbability& prize = prizes[static_cast<std::size_t>(index)];
  switch (prize.RewardType) {
    case 0:
      AddKey(prize.RewardCount);
      break;
    case 1:
      AddPhonekey(prize.RewardCount);
      break;
    case 2:
      AddLazadakey(prize.RewardCount);
      break;
    default:
      break;
  }
}

// --- Counters ---

void QnLuckyDrawPhoneView::AddKey(std::int32_t count) {
  M::SetKeyCount(M::keyCount() + count);
  RefreshKeys();
}

void QnLuckyDrawPhoneView::AddPhonekey(std::int32_t count) {
  M::SetPhonekey(M::phonekey() + count);
  RefreshPhoneBar();
}

void QnLuckyDrawPhoneView::AddLazadakey(std::int32_t count) {
  M::SetLazadakey(M::lazadakey() + count);
  RefreshLazadaBar();
}

void QnLuckyDrawPhoneView::AddSign(std::int32_t count) {
  M::SetSignCount(M::signCount() + count);
}

void QnLuckyDrawPhoneView::AddLazada(std::int32_t count) {
  M::SetLazadaCount(M::lazadaCount() + count);
  if (!luckyDrawTasks.empty()) {
    luckyDrawTasks[0].done = M::lazadaCount();
    if (!luckyDrawTaskItems.empty() && luckyDrawTaskItems[0])
      luckyDrawTaskItems[0]->Refresh(luckyDrawTasks[0]);
  }
  AddKey(1);
}

// --- Tasks ---

void QnLuckyDrawPhoneView::TaskClick(std::size_t index) {
  if (index >= luckyDrawTasks.size()) return;
  platform::Ref<platform::Button> button = index < luckyDrawTaskItems.size() && luckyDrawTaskItems[index]
                                               ? luckyDrawTaskItems[index]->redeemButton
                                               : platform::Ref<platform::Button>();
  if (!GuideLetsThrough(button)) return;
  LuckyDrawTask& task = luckyDrawTasks[index];
  if (task.taskType == LuckyDrawTask::kSignIn) {
    AddSign(1);
    task.done = M::signCount();
    AddKey(1);
  } else if (task.taskType == LuckyDrawTask::kCouponVisit) {
    isClickLazada = true;
    frame::NetUtils::PingUrl(lazadaBean.clickTrackingUrl);
    bridge::PlatformUtil::GetInstance().OpenLazada(lazadaBean.deeplink, lazadaBean.clickUrl);
  }
  SDKExtendsReport::Report(SDKExtendsReportEvent::lucky_draw_task_claim,
                           bridge::TextMap{{std::string(kTaskTypeKey), std::to_string(task.taskType)}});
  if (index < luckyDrawTaskItems.size() && luckyDrawTaskItems[index])
    luckyDrawTaskItems[index]->Refresh(task);
}

void QnLuckyDrawPhoneView::OnApplicationFocus(bool focus) {
  if (focus && isClickLazada && lazadaBean.show && M::lazadaCount() == 0) lazadaQuery();
}

void QnLuckyDrawPhoneView::lazadaQuery() {
  // One question at a time: two answers would grant the visit twice.
  if (confirming_) return;
  confirming_ = true;
  QnSDKCommon::ShowLoading();
  Self self(this);
  auto done = [self] {
    QnSDKCommon::HideLoading();
    if (QnLuckyDrawPhoneView* v = self.Get()) v->confirming_ = false;
  };
  frame::ReplySuccess<platform::json::Value> onData = [self, done](const platform::json::Value& data) {
    done();
    QnLuckyDrawPhoneView* v = self.Get();
    if (!v) return;
    if (!data.is_number_integer() || data.get<std::int64_t>() <= 0) {
      platform::Log::Info(std::string(kLogPrefix) + "the coupon visit is not confirmed yet");
      return;
    }
    if (M::lazadaCount() == 0) v->AddLazada(1);
  };
  frame::ReplyFail onFail = [done](std::int64_t code, const std::string& msg) {
    done();
    platform::Log::Info(std::string(kLogPrefix) + "visit confirmation failed: " +
                        (code == frame::kNoReplyCode ? frame::NetUtils::LoggedText(msg) : msg));
  };
  frame::ServerRequestOptions options;
  options.get = true;
  if (!frame::StartRequest(frame::SendServerRequest<platform::json::Value>(
                               FrameConst::ServerHost() + std::string(lottery::kVisitConfirmPath), "",
                               std::move(onData), std::move(onFail), options),
                           kLogPrefix)) {
    done();
  }
}

// --- Other buttons ---

void QnLuckyDrawPhoneView::ShowToast(const std::string& text) {
  SetText(toastTxt, text);
  SetActive(toast, true);
  CancelInvoke("HideToast");
  Invoke("HideToast", kToastSeconds);
}

void QnLuckyDrawPhoneView::HideToast() {
  SetActive(toast, false);
}

void QnLuckyDrawPhoneView::CloseView() {
  if (!GuideLetsThrough(close)) return;
  if (lockView || isLockView) return;
  Destroy();
  ReportEvent_pageQuitClick();
}

void QnLuckyDrawPhoneView::TipsOkEvent() {
  if (!GuideLetsThrough(TipsOk)) return;
  SetActive(TipsView, false);
}

void QnLuckyDrawPhoneView::PeraturanBtnClick() {
  if (!GuideLetsThrough(peraturanBtn)) return;
  QnLuckyDrawPhoneRuleModel::Instance().Show(nullptr);
}

// --- Guide ---

bool QnLuckyDrawPhoneView::GuideLetsThrough(const platform::Ref<platform::Button>& button) {
  if (!isGuideing) return true;
  if (!button || button != guideTaget) return false;
  NextGuide();
  return true;
}

void QnLuckyDrawPhoneView::StartGuide() {
  RaiseCanvas(guideCanvas6, sortingOrder + 1, sortingLayer_);
  RaiseCanvas(guideCanvas7, sortingOrder + 2, sortingLayer_);
  RaiseCanvas(guideCanvas8, sortingOrder + 3, sortingLayer_);
  isGuideing = true;
  if (platform::ScrollRect* scroll = viewScrollRect.Get()) scroll->vertical = false;
  SetActive(guidemask, true);
  RaiseCanvas(guideCanvas0, sortingOrder + 1, sortingLayer_);
  GuideTalk(platform::text::StringFormat(Lang(kGuide1Key), std::string(kGuide1Argument)), 0);
  SetActive(hand, false);
  guideTaget = guideButton;
  guideIndex = 0;
  if (platform::ScrollRect* scroll = viewScrollRect.Get()) scroll->SetVerticalNormalizedPosition(0);
  SetActive(mask, true);
}

void QnLuckyDrawPhoneView::GuideTalk(const std::string& text, std::int32_t pos) {
  SetActive(TextBg, true);
  SetText(guideText, text);
  RebuildLayout(TextBg);
  TalkWindowPos(pos);
}

void QnLuckyDrawPhoneView::SwitchCanvas(const platform::Ref<platform::Canvas>& off,
                                        const platform::Ref<platform::Canvas>& on) {
  if (platform::Canvas* c = off.Get()) c->overrideSorting = false;
  RaiseCanvas(on, sortingOrder + 1, sortingLayer_);
}

void QnLuckyDrawPhoneView::PointHandAt(const platform::Ref<platform::Button>& button) {
  SetActive(TextBg, false);
  if (platform::Transform* h = hand.Get()) {
    h->gameObject().SetActive(true);
    if (platform::Button* b = button.Get()) h->SetPosition(b->transform().position());
  }
  guideTaget = button;
}

void QnLuckyDrawPhoneView::NextGuide() {
  SetActive(mask, true);
  switch (guideIndex) {
    case 0:
      SwitchCanvas(guideCanvas0, guideCanvas1);
      PointHandAt(drawBtn);
      guideIndex = 1;
      break;
    case 1:
      SwitchCanvas(guideCanvas1, guideCanvas2);
      PointHandAt(TipsOk);
      guideIndex = 2;
      break;
    case 2:
      SwitchCanvas(guideCanvas2, guideCanvas3);
      if (platform::ScrollRect* scroll = viewScrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
      GuideTalk(platform::text::StringFormat(Lang(kGuide2Key), M::Instance().title1), 1);
      SetActive(hand, false);
      guideTaget = guideButton;
      guideIndex = 3;
      break;
    case 3:
      SwitchCanvas(guideCanvas3, guideCanvas4);
      GuideTalk(Lang(kGuide3Key), 0);
      SetActive(hand, false);
      guideTaget = guideButton;
      guideIndex = 4;
      break;
    case 4:
      SwitchCanvas(guideCanvas4, guideCanvas5);
      PointHandAt(peraturanBtn);
      guideIndex = 5;
      break;
    default:
      CloseGuide();
      break;
  }
}

void QnLuckyDrawPhoneView::CloseGuide() {
  if (platform::ScrollRect* scroll = viewScrollRect.Get()) scroll->vertical = true;
  SetActive(guidemask, false);
  isGuideing = false;
  guideTaget = {};
}

void QnLuckyDrawPhoneView::OnNextGuide(const platform::Button* button) {
  if (!isGuideing) {
    NextGuide();
    return;
  }
  if (button && button == guideTaget.Get()) NextGuide();
}

void QnLuckyDrawPhoneView::TalkWindowPos(std::int32_t PosType) {
  platform::Transform* bg = TextBg.Get();
  if (!bg) return;
  const float quarter = static_cast<float>(platform::Screen::Height()) / 4;
  float y = 0;
  switch (PosType) {
    case 0:
      y = quarter;
      break;
    case 1:
      y = 0;
      break;
    case 2:
      y = -quarter;
      break;
    default:
      return;
  }
  bg->SetLocalPosition({0, y, 0});
}

}  // namespace reward
