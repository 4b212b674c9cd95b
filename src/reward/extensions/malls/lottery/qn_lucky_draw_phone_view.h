#pragma once
// The phone lottery's screen: the activity's title, the prize table, keys, the draw button, the
// phone and coupon bars, the sign-in and coupon-visit tasks, a ticker of made-up winners, the prize
// pop-up, a toast, and the guide of the first visit.
//
// - A new activity starts on a new title, or on or after the stored end date (none stored counts
//   as passed); a stored date later than today is left alone.
// - A draw goes on only with a daily draw left, also when an advertisement closes; a draw with no
//   prize to land on (every candidate excluded, no weight, or no cell under it) spends nothing and
//   says so in the toast.
// - The weighted draw takes the first candidate whose running total of weights exceeds r, for r
//   uniform in [0, sum): a weight of 0 is never drawn and weight w wins w of the sum's values.
// - The guide needs six prizes and six cells for its forced draw, else the ordinary draw runs; a
//   guided click that starts no run ends the guide, and so does a landing without a pop-up, since
//   the guide would otherwise wait on a button that is not shown.
// - Replies, advertisement answers and delayed calls hold a handle to the screen and do nothing once
//   it is gone.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "platform/data/date_time.h"
#include "reward/core/qn_extends_view.h"
#include "reward/extensions/malls/lottery/lucky_draw_records.h"
#include "reward/extensions/malls/lottery/lucky_draw_task_item.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Image;
class Random;
class ScrollRect;
class Text;
class Canvas;
}  // namespace platform

namespace reward {

class RotaryTablePanel;

class QnLuckyDrawPhoneView : public QnExtendsView {
 public:
  // Stored settings beside the model's counters.
  static constexpr std::string_view kActivityTitleKey = "reward.luckyDraw.activityTitle";
  static constexpr std::string_view kGuideKey = "reward.luckyDraw.guide";
  static constexpr std::string_view kTaskTypeKey = "taskType";

  // Child names.
  static constexpr std::string_view kDrawKeyName = "Key";
  static constexpr std::string_view kDrawAdsName = "Ads";
  static constexpr std::string_view kLightName = "Panel/guang";
  static constexpr std::string_view kLockedName = "Locked";
  static constexpr std::string_view kPictureName = "Icon";
  static constexpr std::string_view kCaptionName = "Des";

  // Language keys.
  static constexpr std::string_view kCouponTaskKey = "lucky_draw_task_coupon";
  static constexpr std::string_view kSignTaskKey = "lucky_draw_task_sign";
  static constexpr std::string_view kNoDrawsKey = "lucky_draw_no_draws";
  static constexpr std::string_view kNothingToDrawKey = "lucky_draw_nothing";
  static constexpr std::string_view kWinPhraseKey = "lucky_draw_win_phrase";
  static constexpr std::string_view kGuide1Key = "lucky_draw_guide_1";
  static constexpr std::string_view kGuide2Key = "lucky_draw_guide_2";
  static constexpr std::string_view kGuide3Key = "lucky_draw_guide_3";
  static constexpr std::string_view kGuide1Argument = "15";

  // Ticker texts.
  static constexpr std::string_view kMask = "*";
  static constexpr std::string_view kIdrPrefix = "08";
  static constexpr std::string_view kNgnPrefix = "+234";
  static constexpr std::string_view kThbPrefix = "0";
  static constexpr std::string_view kOtherSuffix = "@mail.com";
  static constexpr std::string_view kTickerSeparator = " ";
  static constexpr float kTickerDelay = 0.2f;
  static constexpr float kTickerSeconds = 10;
  static constexpr float kTickerLead = 195;
  static constexpr float kTickerTail = 20;

  static constexpr std::string_view kPhoneCountSuffix = "/10";
  static constexpr std::string_view kLazadaCountSuffix = "/20";
  static constexpr std::int32_t kPhoneFull = 10;
  static constexpr std::int32_t kLazadaFull = 20;
  // Fragments stop being drawn above these.
  static constexpr std::int32_t kPhoneDrawLimit = 9;
  static constexpr std::int32_t kLazadaDrawLimit = 18;
  static constexpr std::int32_t kDailyDraws = 15;
  static constexpr std::int32_t kActivityDays = 7;
  static constexpr std::int32_t kGuidedPrize = 5;
  static constexpr float kToastSeconds = 5;
  static constexpr float kLightDegrees = 40;
  static constexpr float kLightSeconds = 3;

  static void Bind(platform::Binding<QnLuckyDrawPhoneView>& b);

  // Set in the editor.
  platform::Ref<platform::Button> close;
  platform::Ref<platform::Button> peraturanBtn;
  platform::Ref<platform::Button> phoneRedeemBtn;
  platform::Ref<platform::Button> drawBtn;
  platform::Ref<platform::Button> lazadaRedeemBtn;
  platform::Ref<platform::Text> title;
  platform::Ref<platform::Text> tweenTxt;
  platform::Ref<platform::Text> keyTxt;
  platform::Ref<platform::Text> phoneInfoTxt;
  platform::Ref<platform::Text> phoneInfoCountTxt;
  platform::Ref<platform::Text> lazadaInfoTxt;
  platform::Ref<platform::Text> lazadaCountTxt;
  platform::Ref<platform::Image> phoneIcon;
  platform::Ref<platform::Image> phonePrecent;
  platform::Ref<platform::Image> lazadaIcon;
  platform::Ref<platform::Image> lazadaPrecent;
  platform::Ref<platform::ScrollRect> viewScrollRect;
  platform::Ref<RotaryTablePanel> tablePanel;
  platform::Ref<platform::Transform> toast;
  platform::Ref<platform::Text> toastTxt;
  platform::Ref<platform::Transform> TipsView;
  platform::Ref<platform::Image> TipsIcon;
  platform::Ref<platform::Button> TipsOk;
  std::vector<platform::Ref<LuckyDrawTaskItem>> luckyDrawTaskItems;
  // The pieces of made-up winners' names.
  std::vector<std::string> names;

  // The guide's objects.
  platform::Ref<platform::Transform> guidemask;
  platform::Ref<platform::Transform> mask;
  platform::Ref<platform::Transform> TextBg;
  platform::Ref<platform::Button> guideButton;
  platform::Ref<platform::Transform> hand;
  platform::Ref<platform::Text> guideText;
  platform::Ref<platform::Canvas> guideCanvas0;
  platform::Ref<platform::Canvas> guideCanvas1;
  platform::Ref<platform::Canvas> guideCanvas2;
  platform::Ref<platform::Canvas> guideCanvas3;
  platform::Ref<platform::Canvas> guideCanvas4;
  platform::Ref<platform::Canvas> guideCanvas5;
  platform::Ref<platform::Canvas> guideCanvas6;
  platform::Ref<platform::Canvas> guideCanvas7;
  platform::Ref<platform::Canvas> guideCanvas8;

  // Found or filled on opening.
  platform::Ref<platform::Transform> drawBtnKey;
  platform::Ref<platform::Transform> drawBtnAds;
  platform::Ref<platform::Transform> guang;
  std::int32_t sortingOrder = 0;
  LuckyDrawPhone luckyDrawPhone;
  LazadaBean lazadaBean;
  std::vector<LuckyDrawTask> luckyDrawTasks;

  // Run state.
  bool lockView = false;
  bool isClickLazada = false;
  std::int32_t drawIndex = -1;
  bool isGuideing = false;
  platform::Ref<platform::Button> guideTaget;
  std::int32_t guideIndex = 0;

  void Start() override;
  void OnApplicationFocus(bool focus) override;
  void CloseView() override;

  void DrawBtnClick();
  void DrawBtnPlayAction(bool isBool);
  void TipsOkEvent();
  void PeraturanBtnClick();
  void TaskClick(std::size_t task);
  void AddKey(std::int32_t count);
  void AddPhonekey(std::int32_t count);
  void AddLazadakey(std::int32_t count);
  void AddSign(std::int32_t count);
  void AddLazada(std::int32_t count);
  void ShowToast(const std::string& text);
  void HideToast();

  // The guide.
  void StartGuide();
  void NextGuide();
  void CloseGuide();
  void OnNextGuide(const platform::Button* button);
  void TalkWindowPos(std::int32_t PosType);

  // Whether `today` starts a new activity over the stored title and end date.
  static bool IsNewActivity(const std::string& storedTitle, const std::string& title, std::int32_t overYear,
                            std::int32_t overMonth, std::int32_t overDay, const platform::DateTime& today);
  // The prize drawn for r in [0, sum of the candidates' weights); none without a candidate.
  // Only prizes below `cells` have a cell to land on.
  static std::optional<std::int32_t> PickPrize(const std::vector<LotteryProbability>& prizes,
                                               std::int32_t phonekey, std::int32_t lazadakey,
                                               std::size_t cells, std::int32_t r);
  // The sum of the candidates' weights.
  static std::int64_t CandidateWeight(const std::vector<LotteryProbability>& prizes, std::int32_t phonekey,
                                      std::int32_t lazadakey, std::size_t cells);
  // A made-up winner's line for the account's currency.
  static std::string TickerLine(std::string_view currency, const std::vector<std::string>& names,
                                const std::string& phrase, const std::string& title1,
                                const std::string& title2, platform::Random& random);

 private:
  void ActivityCheck();
  void SignUpdate();
  static void SaveSignTime(bool flag);
  void BuildTasks();
  void FillPrizes();
  void RefreshKeys();
  void RefreshPhoneBar();
  void RefreshLazadaBar();
  void TweenInit();
  platform::Task TickerPass();
  // Spends and starts the table; false when no run started.
  bool DrawEvent(bool spendKey);
  std::optional<std::int32_t> Draw() const;
  std::size_t CellCount() const;
  void PlayDrawAd();
  void ShowTipsView(std::int32_t index);
  void GrantPrize(std::int32_t index);
  void lazadaQuery();
  // While the guide runs, a click counts only on its target, and then moves it on.
  bool GuideLetsThrough(const platform::Ref<platform::Button>& button);
  void PointHandAt(const platform::Ref<platform::Button>& button);
  void SwitchCanvas(const platform::Ref<platform::Canvas>& off, const platform::Ref<platform::Canvas>& on);
  void GuideTalk(const std::string& text, std::int32_t pos);

  std::string sortingLayer_;
  bool confirming_ = false;
  platform::TaskHandle ticker_;
};

}  // namespace reward
