/*
 * Runs the three-tree screen: paging, shaking, unlocking by advertisement and the toast. Start
 * checks the configuration, picks the amounts and finds the open tree from the used-shake count,
 * then lays out the strip and refreshes the texts. A shake moves one unit from the available to
 * the used counter and plays the tilt; AfterShake then refreshes the tree or pages on to a newly
 * unlocked one, and asks for the gift box. currentIndex is the tree in view, unlockIndex the one
 * that offers the shake button, and isLockView blocks paging, shaking and closing during the tilt.
 */
#include "reward/extensions/tasks/qn_christmas_task_view.h"

#include <memory>
#include <string>
#include <utility>

#include "frame/locale/language_manager.h"
#include "platform/core/log.h"
#include "platform/core/task.h"
#include "platform/data/template.h"
#include "platform/text/ascii.h"
#include "platform/text/string_format.h"
#include "platform/tween/tweening.h"
#include "platform/ui/canvas.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_tweens.h"
#include "reward/core/ad_model.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_report.h"
#include "reward/extensions/tasks/qn_christmas_box_model.h"
#include "reward/extensions/tasks/qn_christmas_task_model.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnChristmasTaskView: ";
const platform::Color kLockedTint(0.5F, 0.5F, 0.5F, 1);

std::string Lang(std::string_view key) {
  return frame::LanguageManager::Ins().GetTextByKey(key);
}

void SetShown(platform::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

template <class C>
void SetShown(const platform::Ref<C>& c, bool shown) {
  if (C* component = c.Get()) component->gameObject().SetActive(shown);
}

bridge::TextMap TreeValue(int index) {
  // Reports number the trees from 1, so index 0 is sent as "1".
  return bridge::TextMap{{std::string(tasks::kTreeKey), std::to_string(index + 1)}};
}

// Rebuilds the toast's layout once its new text is in: the spacing changes now and again a frame
// later.
platform::Task FlushToast(platform::Ref<platform::Text> text) {
  // Looks the group up afresh on each call, because the text may be destroyed during the one-frame
  // wait; the second step is then skipped. The captured parameter lives in the coroutine's frame,
  // so the reference holds across the wait.
  auto group = [&text]() -> platform::VerticalLayoutGroup* {
    platform::Text* t = text.Get();
    platform::Transform* parent = t ? t->transform().parent() : nullptr;
    return parent ? parent->GetComponent<platform::VerticalLayoutGroup>() : nullptr;
  };
  if (auto* g = group()) g->SetSpacing(0);
  co_await platform::NextFrame{};
  if (auto* g = group()) g->SetSpacing(1);
}

}  // namespace

void QnChristmasTaskView::Bind(platform::Binding<QnChristmasTaskView>& b) {
  b.Field("closeBtn", &QnChristmasTaskView::closeBtn)
      .Field("nextBtn", &QnChristmasTaskView::nextBtn)
      .Field("lastBtn", &QnChristmasTaskView::lastBtn)
      .Field("shakeBtn", &QnChristmasTaskView::shakeBtn)
      .Field("videoBtn", &QnChristmasTaskView::videoBtn)
      .Field("tipsText", &QnChristmasTaskView::tipsText)
      .Field("shakeText", &QnChristmasTaskView::shakeText)
      .Field("rewardText", &QnChristmasTaskView::rewardText)
      .Field("treeContent", &QnChristmasTaskView::treeContent)
      .Field("TreesObj", &QnChristmasTaskView::TreesObj)
      .Field("toast", &QnChristmasTaskView::toast)
      .Field("contentText", &QnChristmasTaskView::contentText)
      .Field("canvasGroup", &QnChristmasTaskView::canvasGroup);
}
BG_REGISTER_COMPONENT(QnChristmasTaskView);

std::array<int, 3> QnChristmasTaskView::AmountsFor(std::string_view currency) {
  // Upper-casing makes the letter case of the given code irrelevant. Each row follows the order of
  // the trees, so entry i belongs to tree i; an unknown or empty code takes the last row.
  const std::string code = platform::text::ToUpperAscii(std::string(currency));
  if (code == DoubleExtensions::kIdrCurrencyCode) return {300000, 750000, 1500000};
  if (code == QnSDK::kBrlCurrencyCode) return {10, 25, 50};
  if (code == QnSDK::kThbCurrencyCode) return {60, 150, 300};
  if (code == QnSDK::kRubCurrencyCode) return {200, 500, 1000};
  if (code == QnSDK::kNgnCurrencyCode) return {800, 2000, 4000};
  return {20, 50, 100};
}

std::string QnChristmasTaskView::Money(int amount) const {
  // Without login information the symbol is empty and only the amount carries meaning.
  const std::string symbol = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
  return platform::text::StringFormat(kMoneyFormat, symbol, amount);
}

void QnChristmasTaskView::Start() {
  QnChristmasTaskModel& model = QnChristmasTaskModel::Instance();
  // The model checks this before showing, but the loop below indexes three trees without a bounds
  // test, so the view checks too and leaves before it wires a button.
  if (!model.Config || model.Config->Trees.size() < QnChristmasTaskModel::kTreeCount) {
    platform::Log::Error(std::string(kLogPrefix) + "opened without three trees");
    Destroy();
    return;
  }
  SDKExtendsReport::Report(SDKExtendsReportEvent::tree_icon_pageshow);
  // Has to precede the reward text and FlushUI, which both read the amounts.
  _amounts = AmountsFor(FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.currency : std::string());
  if (platform::Text* text = rewardText.Get())
    text->SetText(platform::text::StringFormat(Lang(kRewardKey), Money(_amounts[2])));
  platform::WireClick(closeBtn, *this, &QnChristmasTaskView::CloseView);
  platform::WireClick(nextBtn, *this, &QnChristmasTaskView::OnNextBtnClick);
  platform::WireClick(lastBtn, *this, &QnChristmasTaskView::OnLastBtnClick);
  platform::WireClick(shakeBtn, *this, &QnChristmasTaskView::OnShakeClick);
  platform::WireClick(videoBtn, *this, &QnChristmasTaskView::OnVideoBtnCick);
  // There is no early exit, so the last match wins: with unlock levels 0, 3 and 8 and 4 used
  // shakes, trees 0 and 1 match and both indexes end at 1.
  for (std::size_t i = 0; i < QnChristmasTaskModel::kTreeCount; ++i) {
    if (model.HasShakeTimes() >= model.Config->Trees[i].unlockLevel) {
      currentIndex = static_cast<int>(i);
      unlockIndex = static_cast<int>(i);
    }
  }
  // These steps need the index found above: the strip's place, the arrows and the texts all follow
  // from it.
  PutStripAtRest();
  FlushBtn();
  FlushUI();
  ToastStart();
}

void QnChristmasTaskView::PutStripAtRest() {
  // The place comes from the index alone: one step to the right for tree 0, zero for tree 1, one
  // step to the left for tree 2.
  if (platform::RectTransform* strip = treeContent.Get())
    strip->anchoredPosition = {kStripStep - kStripStep * static_cast<float>(currentIndex), kStripY};
}

void QnChristmasTaskView::ToastStart() {
  // Takes the resting height before any toast has moved; PopUp measures its travel from it.
  if (platform::Transform* t = toast.Get()) yPos = t->localPosition().y;
}

void QnChristmasTaskView::FlushBtn() {
  SetShown(nextBtn, currentIndex < 2);
  SetShown(lastBtn, currentIndex > 0);
}

platform::Transform* QnChristmasTaskView::TreeChild(int index, std::string_view child) const {
  // A bad index, a destroyed tree and a missing child all come back as null, so callers have a
  // single result to test.
  if (index < 0 || static_cast<std::size_t>(index) >= TreesObj.size()) return nullptr;
  platform::GameObject* tree = TreesObj[static_cast<std::size_t>(index)].Get();
  return tree ? tree->transform().Find(std::string(child)) : nullptr;
}

void QnChristmasTaskView::FlushUI() {
  QnChristmasTaskModel& model = QnChristmasTaskModel::Instance();
  // Only the tree in view is redrawn. A change of currentIndex or of the counters therefore needs
  // another call, or the screen keeps the old state.
  if (!model.Config || static_cast<std::size_t>(currentIndex) >= model.Config->Trees.size()) return;
  const QnChristmasTree& tree = model.Config->Trees[static_cast<std::size_t>(currentIndex)];
  const int u = tree.unlockLevel;
  const int h = model.HasShakeTimes();
  const int c = model.CanShakeTimes();
  if (platform::Text* text = shakeText.Get())
    text->SetText(platform::text::StringFormat(Lang(kShakeTimesKey), c));
  // Judged by used shakes, not by unlockIndex: 4 used against an unlock level of 5 is locked, and
  // the tip is filled with 4 and 5. The tip's parent is hidden or shown as a whole.
  const bool locked = h < u;
  platform::Text* tips = tipsText.Get();
  platform::Transform* panel = tips ? tips->transform().parent() : nullptr;
  SetShown(panel ? &panel->gameObject() : nullptr, locked);
  if (locked && tips)
    tips->SetText(platform::text::StringFormat(Lang(kUnlockTipsKey),
                                               platform::text::StringFormat(kProgressFormat, h, u)));
  SetShown(videoBtn, locked && tree.video == 1);
  // Earlier trees are unlocked as well but show no shake button; it belongs to the tree at
  // unlockIndex.
  SetShown(shakeBtn, currentIndex == unlockIndex);
  if (platform::Transform* amount = TreeChild(currentIndex, kAmountChild))
    if (auto* text = amount->GetComponent<platform::Text>())
      text->SetText(platform::text::StringFormat(Lang(kTreeAmountKey),
                                                 Money(_amounts[static_cast<std::size_t>(currentIndex)])));
  // The first tree is always open: its marker and tint stay as authored.
  if (currentIndex < 1) return;
  if (platform::Transform* lock = TreeChild(currentIndex, kLockChild)) lock->gameObject().SetActive(locked);
  for (std::string_view part : {kShakeChild, kBaseChild})
    if (platform::Transform* t = TreeChild(currentIndex, part))
      if (auto* image = t->GetComponent<platform::Image>())
        image->color = locked ? kLockedTint : platform::Color::white;
}

void QnChristmasTaskView::CloseView() {
  // The shake is already spent while the tilt plays, and AfterShake, which opens the box, runs
  // through this view; closing now would lose that step.
  if (isLockView) return;
  Destroy();
  ReportEvent_pageQuitClick();
}

void QnChristmasTaskView::OnShakeClick() {
  if (isLockView) return;
  QnChristmasTaskModel& model = QnChristmasTaskModel::Instance();
  // Taken before the shake, because AfterShake may run within this call and page on; the report
  // must name the tree that was tapped.
  bridge::TextMap values = TreeValue(currentIndex);
  if (model.CanShakeTimes() < 1) {
    const std::string title = model.Config ? model.Config->title : std::string();
    // The title gets the levels still missing: with a threshold of 5 and 2 counted, it is filled
    // with 3.
    PopUp(platform::text::StringFormat(
              title, platform::text::StringFormat("{0}", model.level() - model.currentLevel())),
          false, kToastSeconds);
    values[std::string(tasks::kYesNoKey)] = std::string(tasks::kNoText);
  } else {
    // The lock stops a second tap from spending another shake during the tilt. Both counters
    // change before the animation, so the shake counts as used even if the screen goes away
    // midway.
    isLockView = true;
    model.SetCanShakeTimes(model.CanShakeTimes() - 1);
    model.SetHasShakeTimes(model.HasShakeTimes() + 1);
    platform::Ref<QnChristmasTaskView> self(this);
    if (platform::Transform* tree = TreeChild(currentIndex, kShakeChild)) {
      Shake(*tree, [self] {
        if (QnChristmasTaskView* v = self.Get()) v->AfterShake();
      });
    } else {
      platform::Log::Error(std::string(kLogPrefix) + "the tree has no shaking part");
      // No tween will call this later, and without it the lock would stay set.
      AfterShake();
    }
    values[std::string(tasks::kYesNoKey)] = std::string(tasks::kYesText);
  }
  SDKExtendsReport::Report(SDKExtendsReportEvent::tree_shake_click, values);
}

void QnChristmasTaskView::AfterShake() {
  // Must come first, as OnNextBtnClick below returns at once while the lock is set.
  isLockView = false;
  QnChristmasTaskModel& model = QnChristmasTaskModel::Instance();
  const std::size_t next = static_cast<std::size_t>(currentIndex) + 1;
  if (model.Config && next < QnChristmasTaskModel::kTreeCount) {
    // With the next tree unlocking at 3, the second used shake only refreshes this one, and the
    // third opens the next and pages to it.
    if (model.HasShakeTimes() < model.Config->Trees[next].unlockLevel) {
      FlushUI();
    } else {
      // Set before paging, because the refresh inside OnNextBtnClick compares it with the new
      // currentIndex to show the shake button.
      unlockIndex = currentIndex + 1;
      OnNextBtnClick();
    }
  } else {
    FlushUI();
  }
  // Reached after every shake, whether or not it unlocked a tree.
  QnChristmasBoxModel::Instance().Show(nullptr);
}

void QnChristmasTaskView::Shake(platform::Transform& shakeTransform, std::function<void()> finish) {
  // The angles are all taken from this starting pose, so the tree ends where it began. The middle
  // leg covers twice the angle in twice the time, which keeps the average speed even; the whole
  // tilt lasts 0.2 + 0.4 + 0.2 = 0.8 s.
  const platform::Vector3 start = shakeTransform.localEulerAngles();
  platform::Ref<platform::Transform> target(&shakeTransform);
  platform::Tweening::Sequence()
      .Append(platform::DOLocalRotate(shakeTransform, start + platform::Vector3{0, 0, kShakeAngle}, 0.2F))
      .Append(platform::DOLocalRotate(shakeTransform, start + platform::Vector3{0, 0, -kShakeAngle}, 0.4F))
      .Append(platform::DOLocalRotate(shakeTransform, start, 0.2F))
      .SetTarget(&shakeTransform)
      .OnComplete([target, finish = std::move(finish)] {
        if (platform::Transform* t = target.Get()) platform::Tweening::Kill(t);
        if (finish) finish();
      });
}

void QnChristmasTaskView::OnVideoBtnCick() {
  // Shared because the callbacks outlive this call: either finish callback sets it, and the close
  // callback reads it to decide on the unlock.
  auto isReward = std::make_shared<bool>(false);
  SDKExtendsReport::Report(SDKExtendsReportEvent::tree_unlock_click, TreeValue(currentIndex));
  platform::Ref<QnChristmasTaskView> self(this);
  auto unlock = [self] {
    if (QnChristmasTaskView* v = self.Get()) v->isLockView = false;
  };
  AdModel::Callbacks callbacks;
  callbacks[adCallbackType::loadShow] = [] {};
  callbacks[adCallbackType::loadFail] = unlock;
  callbacks[adCallbackType::willShowFail] = unlock;
  callbacks[adCallbackType::playFinish] = [isReward] { *isReward = true; };
  callbacks[adCallbackType::rewardFinish] = [isReward] { *isReward = true; };
  // The unlock waits for the advertisement to close. Without a reported finish or reward, the
  // counters and the tree stay as they were.
  callbacks[adCallbackType::close] = [self, isReward] {
    QnChristmasTaskView* v = self.Get();
    if (!v) return;
    v->isLockView = false;
    if (!*isReward) return;
    QnChristmasTaskModel& model = QnChristmasTaskModel::Instance();
    if (!model.Config || static_cast<std::size_t>(v->currentIndex) >= model.Config->Trees.size()) return;
    // Lifts the used count straight to the tree's threshold, for example from 2 to 5, so the
    // refresh below finds it unlocked. The available shakes are not touched.
    model.SetHasShakeTimes(model.Config->Trees[static_cast<std::size_t>(v->currentIndex)].unlockLevel);
    v->unlockIndex = v->currentIndex;
    v->FlushUI();
  };
  AdModel::Play(std::string(kAdPlacement), AdType::reward, BannerType::size_smart, std::move(callbacks));
}

void QnChristmasTaskView::Slide(float dx) {
  platform::RectTransform* strip = treeContent.Get();
  if (!strip) return;
  platform::Ref<QnChristmasTaskView> self(this);
  // The slide is relative to where the strip is now, so quick taps can start one in mid-move; the
  // completion sets the strip to the place its index calls for.
  platform::DOAnchorPos(*strip, strip->anchoredPosition + platform::Vector2{dx, 0}, kPageSeconds)
      .OnComplete([self] {
        if (QnChristmasTaskView* v = self.Get()) v->PutStripAtRest();
      });
}

void QnChristmasTaskView::OnNextBtnClick() {
  if (isLockView || currentIndex > 1) return;
  // Changed first, since the arrows, the texts and the report all use the new index. AfterShake
  // pages through here too, so an automatic move is reported like a tap.
  ++currentIndex;
  FlushBtn();
  FlushUI();
  SDKExtendsReport::Report(SDKExtendsReportEvent::tree_morereward_click, TreeValue(currentIndex));
  Slide(-kStripStep);
}

void QnChristmasTaskView::OnLastBtnClick() {
  // Index 0 is the lower end. This direction sends no report of its own.
  if (isLockView || currentIndex < 1) return;
  --currentIndex;
  FlushBtn();
  FlushUI();
  Slide(kStripStep);
}

void QnChristmasTaskView::PopUp(const std::string& str, bool flip, float duration) {
  platform::Transform* t = toast.Get();
  // The marker value means the resting height has not been read yet; the comparison allows a small
  // tolerance because these are floats.
  if (t && std::abs(yPos - kToastUnread) < 0.001F) yPos = t->localPosition().y;
  if (platform::Text* text = contentText.Get()) {
    text->SetText(str);
    platform::StartTask(*this, FlushToast(contentText));
  }
  // A toast already moving is not restarted: it carries the new text set above for the time it has
  // left.
  if (running) return;
  running = true;
  // Flipping mirrors the height about zero, so a resting height of 300 becomes -300.
  const float y = flip ? -yPos : yPos;
  platform::CanvasGroup* group = canvasGroup.Get();
  if (group) group->alpha = 0;
  if (!t) {
    // With nothing to move, no tween would clear the flag, and later toasts would be stopped by
    // the check above.
    running = false;
    return;
  }
  platform::Vector3 at = t->localPosition();
  // Starts one rise below the target and climbs to it; the exit goes on to one rise above.
  t->SetLocalPosition({at.x, y - kToastRise, at.z});
  if (group) platform::DOFade(*group, 1, kToastFade);
  platform::DOLocalMoveY(*t, y, kToastFade);
  platform::Ref<QnChristmasTaskView> self(this);
  platform::Ref<platform::Transform> target(t);
  platform::Ref<platform::CanvasGroup> fader(group);
  // The wait begins together with the fade-in, so duration includes it. The exit adds another
  // kToastFade, and only the end of that move allows a new toast to run.
  platform::Tweening::Sequence().AppendInterval(duration).SetTarget(t).OnComplete([self, target, fader, y] {
    if (platform::CanvasGroup* g = fader.Get()) platform::DOFade(*g, 0, kToastFade);
    if (platform::Transform* moved = target.Get())
      platform::DOLocalMoveY(*moved, y + kToastRise, kToastFade).OnComplete([self] {
        if (QnChristmasTaskView* v = self.Get()) v->running = false;
      });
  });
}

}  // namespace reward
