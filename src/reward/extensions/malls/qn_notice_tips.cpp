/*
 * Moves a notice across a bar in repeated passes. Awake makes the component the live bar, OnEnable
 * picks up what the model already holds, and the model calls Init when a new notice comes. Init
 * lays out the path and restarts the loop, whose passes each start a linear tween that hides the
 * background when it completes. OnDisable pauses the tween and stops the loop.
 */
#include "reward/extensions/malls/qn_notice_tips.h"

#include "platform/core/process_wide.h"
#include "platform/data/template.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/graphic.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/malls/qn_notice_tips_model.h"

namespace reward {

namespace {

platform::Ref<QnNoticeTips>& Live() {
  static platform::ProcessWide<platform::Ref<QnNoticeTips>> live;
  return live.Get();
}

// The common default text counts as no notice, like empty text. Requiring a positive interval also
// keeps the loop from starting passes without a wait between them.
bool Shows(const std::string& content, std::int32_t interval) {
  return interval > 0 && !content.empty() && content != LoginConfig::kCommonDefault;
}

}  // namespace

void QnNoticeTips::Bind(platform::Binding<QnNoticeTips>& b) {
  b.Field("text", &QnNoticeTips::text).Field("bg", &QnNoticeTips::bg);
}
BG_REGISTER_COMPONENT(QnNoticeTips);

platform::Ref<QnNoticeTips> QnNoticeTips::Instance() {
  return Live();
}

void QnNoticeTips::Awake() {
  content = std::string(LoginConfig::kCommonDefault);
  Live() = platform::Ref<QnNoticeTips>(this);
}

void QnNoticeTips::Start() {
  // A pass that OnEnable started already shows the background.
  if (!loop_.IsRunning() && bg) bg->gameObject().SetActive(false);
}

void QnNoticeTips::OnEnable() {
  const QnNoticeTipsModel& model = QnNoticeTipsModel::Instance();
  if (Shows(model.content, model.interval)) Init(model.content, model.interval);
}

void QnNoticeTips::OnDisable() {
  PauseMove();
  platform::StopTask(loop_);
  loop_ = {};
}

void QnNoticeTips::Init(const std::string& _content, std::int32_t _interval) {
  if (!Shows(_content, _interval)) return;
  content = _content;
  interval = _interval;
  platform::Text* label = text.Get();
  if (!label) return;
  label->SetText(content);
  const float width = label->preferredWidth();
  if (auto* rect = dynamic_cast<platform::RectTransform*>(&label->transform())) rect->sizeDelta.x = width;
  // The bar's centre is 0. A text 200 wide starts at 100 + 320 = 420 and ends at -420, so it
  // covers 840 units in 8.4 seconds.
  formPos = {width / 2 + kMargin, 0, 0};
  toPos = {-(width / 2 + kMargin), 0, 0};
  platform::StopTask(loop_);
  // An inactive bar keeps the text and path but starts no loop; OnEnable calls Init again with the
  // model's values.
  if (!gameObject().activeInHierarchy()) return;
  loop_ = platform::StartTask(*this, ShowAsLoop(interval));
}

void QnNoticeTips::PauseMove() {
  if (move_.IsActive()) move_.Pause();
}

platform::Task QnNoticeTips::ShowAsLoop(std::int32_t loopInterval) {
  platform::Ref<QnNoticeTips> self(this);
  // Tested again after every wait, so the loop ends once the component is gone.
  while (self) {
    if (bg) bg->gameObject().SetActive(true);
    // A pass longer than the interval is cut off: at 8.4 seconds and an interval of 5, the text
    // jumps back to the right after 5. Without the kill, two tweens would move the same label.
    if (move_.IsActive()) move_.Kill();
    platform::Text* label = text.Get();
    if (label) {
      label->transform().SetLocalPosition(formPos);
      // The completion holds its own Ref to the background and not `this`, so it does not depend
      // on the component still being there.
      platform::Ref<platform::Transform> back = bg;
      move_ = platform::DOLocalMoveX(label->transform(), toPos.x, (formPos.x - toPos.x) / kSpeed)
                  .SetEase(platform::Ease::Linear)
                  .OnComplete([back] {
                    if (back) back->gameObject().SetActive(false);
                  });
    }
    // The wait runs from the start of the pass, not its end: an interval of 20 with an 8.4 second
    // pass leaves 11.6 seconds without the notice.
    co_await platform::WaitForSeconds(static_cast<float>(loopInterval));
  }
}

}  // namespace reward
