/*
 * Finds the day cells by name, then paints them from SignInModel's config and sends the claim for
 * today. Awake must run first, since it collects the handles that UpdateView fills. Start wires
 * the buttons and paints once, and a successful claim paints again. While a claim is unanswered
 * isLockView is set, and both a second claim and closing are refused.
 */
#include "reward/cashout/qn_sign_in_view.h"

#include <string>

#include "frame/audio/button_custom.h"
#include "frame/locale/language_manager.h"
#include "frame/net/net_utils.h"
#include "platform/data/template.h"
#include "platform/text/string_format.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_types.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/sign_in_model.h"
#include "reward/core/double_extensions.h"
#include "reward/core/qn_toast_view.h"

namespace reward::cashout {

namespace {
// The first object named `name` below `root`, depth first.
platform::Transform* FindNamed(platform::Transform& root, std::string_view name) {
  // `root` itself is not tested, and one child's whole subtree is searched before the next
  // sibling. Part names repeat in every cell, so a part has to be looked up from its own cell, not
  // from the screen.
  for (int i = 0; i < root.childCount(); ++i) {
    platform::Transform* child = root.GetChild(i);
    if (child->gameObject().name() == name) return child;
    if (platform::Transform* deeper = FindNamed(*child, name)) return deeper;
  }
  return nullptr;
}

// Gives an empty handle when no child has the name. A GameObject is no component, so it is taken
// from the transform directly and not through GetComponent.
template <class T>
platform::Ref<T> PartOf(platform::Transform& cell, std::string_view name) {
  platform::Transform* part = FindNamed(cell, name);
  if (!part) return {};
  if constexpr (std::is_same_v<T, platform::GameObject>)
    return platform::Ref<T>(&part->gameObject());
  else
    return platform::Ref<T>(part->gameObject().GetComponent<T>());
}

std::string ReplacedAll(std::string text, std::string_view mark, std::string_view with) {
  // The search resumes behind the inserted text, so a replacement that contains the mark is not
  // replaced again. With the two-character tips mark at position 1, one line break goes in and the
  // search continues at 2. The mark must not be empty, as an empty one matches at every position
  // and the loop would not end.
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size()))
    text.replace(at, mark.size(), with);
  return text;
}
}  // namespace

void QnSignInView::Bind(platform::Binding<QnSignInView>& b) {
  b.Field("closeBtn", &QnSignInView::closeBtn)
      .Field("getBtn", &QnSignInView::getBtn)
      .Field("videoObj", &QnSignInView::videoObj)
      .Method("GetReward", &QnSignInView::GetReward);
}
BG_REGISTER_COMPONENT(QnSignInView);

void QnSignInView::Awake() {
  const frame::LanguageManager& language = frame::LanguageManager::Ins();
  for (int day = 1; day <= kDays; ++day) {
    platform::Transform* cell = FindNamed(transform(), std::string(kCellPrefix) + std::to_string(day));
    // Days count from 1 and the array from 0: Day1 fills items[0] and Day7 fills items[6]. A
    // missing cell leaves its item with empty handles, and the later days keep their places.
    SignItem& item = items[static_cast<std::size_t>(day - 1)];
    if (!cell) continue;
    item.transform = cell;
    item.coinIcon = PartOf<platform::Image>(*cell, kCoinIconChild);
    item.amoutText = PartOf<platform::Text>(*cell, kAmountChild);
    item.mask = PartOf<platform::GameObject>(*cell, kMaskChild);
    item.signedIcon = PartOf<platform::GameObject>(*cell, kSignedChild);
    item.signEffect = PartOf<platform::GameObject>(*cell, kEffectChild);
    item.dayText = PartOf<platform::Text>(*cell, kDayChild);
    if (platform::Text* dayText = item.dayText.Get()) {
      dayText->SetAlignment(platform::TextAnchor::MiddleCenter);
      // The day texts do not depend on the model, so they are set once here and UpdateView leaves
      // them alone.
      dayText->SetText(platform::text::StringFormat(language.GetTextByKey(kDayKey), day));
    }
    SetActive(PartOf<platform::GameObject>(*cell, kHiddenChild), false);
  }
  // Both texts are optional; a screen without them skips these blocks.
  if (platform::Transform* tips = FindNamed(transform(), kTipsChild)) {
    if (auto* text = tips->gameObject().GetComponent<platform::Text>())
      text->SetText(ReplacedAll(language.GetTextByKey(kTipsKey), kTipsMark, "\n"));
  }
  if (platform::Transform* title = FindNamed(transform(), kTitleChild)) {
    if (auto* text = title->gameObject().GetComponent<platform::Text>())
      text->SetText(language.GetTextByKey(kTitleKey));
  }
}

void QnSignInView::Start() {
  platform::WireClick(closeBtn, *this, [](QnSignInView& v) { v.CloseView(); });
  platform::WireClick(platform::Ref<platform::Button>(getBtn.Get()), *this,
                      [](QnSignInView& v) { v.GetReward(); });
  if (frame::ButtonCustom* get = getBtn.Get()) get->isOpenClickScale = true;
  UpdateView();
}

// Can be called again at any time after Awake: each cell it reaches gets all its states set, on or
// off, so nothing is left from an earlier paint.
void QnSignInView::UpdateView() {
  const SignInModel& model = SignInModel::Instance();
  if (frame::ButtonCustom* get = getBtn.Get()) {
    get->gameObject().SetActive(!model.IsUpLimit());
    if (platform::RectTransform* rect = get->gameObject().rectTransform())
      platform::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  }
  // currentDay counts from 0, like the award index. With currentDay 2 and checkedToday 0, Day1 and
  // Day2 are ticked and Day3 glows; with checkedToday 1, Day3 is ticked too and no cell glows.
  const int today = model.config.currentDay;
  const bool claimed = model.config.checkedToday == 1;
  // Bounded by both sizes, so a config with more than seven awards cannot run past the cells. With
  // fewer, the remaining cells keep the look they had.
  const std::size_t cells = std::min(model.config.awards.size(), items.size());
  for (std::size_t i = 0; i < cells; ++i) {
    const OvAward& award = model.config.awards[i];
    SignItem& item = items[i];
    frame::NetUtils::SetCurrencyIcon(item.coinIcon.Get(), award.sysCode, award.sysIcon);
    SetText(item.amoutText, DoubleExtensions::ToCurrencyString(award.amount, true));
    const int day = static_cast<int>(i);
    const bool done = day < today || (day == today && claimed);
    const bool open = day == today && !claimed;
    SetActive(item.mask, done);
    SetActive(item.signedIcon, done);
    SetActive(item.signEffect, open);
  }
}

void QnSignInView::GetReward() {
  PlaySound(SoundName::GameEnsure);
  if (isLockView) return;
  SignInModel& model = SignInModel::Instance();
  // Reported before the claimed test, so a press on an already claimed day counts as well; a press
  // while locked does not.
  model.ReportEvent_spinClick();
  if (model.config.checkedToday == 1) {
    QnToastView::Show(std::string(kClaimedToast), false, QnToastView::kShortSeconds);
    return;
  }
  // Set before the request goes out and released by whichever of the two answers comes back.
  isLockView = true;
  platform::Ref<QnSignInView> self(this);
  model.ReqFinished(
      [self] {
        if (self) self->reqFinishSuccess();
      },
      [self] {
        if (self) self->reqFinishFail();
      });
}

// Unlocks, then paints from the model's config, which is read afresh and not passed along with the
// answer.
void QnSignInView::reqFinishSuccess() {
  isLockView = false;
  UpdateView();
}

// Leaves the cells as they are, so the player can press again.
void QnSignInView::reqFinishFail() {
  isLockView = false;
}

void QnSignInView::CloseView() {
  if (isLockView) return;
  Destroy();
  ReportEvent_pageQuitClick();
}

}  // namespace reward::cashout
