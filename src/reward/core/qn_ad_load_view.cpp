/*
 * Update gathers frame time and rewrites the line once per interval, while OnEnable puts back the
 * plain text and the full countdown.
 */
#include "reward/core/qn_ad_load_view.h"

#include <cstdint>

#include "platform/core/engine.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"

namespace reward {

void QnAdLoadView::Bind(platform::Binding<QnAdLoadView>& b) {
  b.Field("text", &QnAdLoadView::text).Field("interval", &QnAdLoadView::interval);
}
BG_REGISTER_COMPONENT(QnAdLoadView);

std::string QnAdLoadView::LineText(int dots, float secondsLeft) {
  std::string line(kWaitingText);
  for (int i = 0; i < dots; ++i) line += kDotText;
  return line + " " + std::to_string(static_cast<std::int64_t>(secondsLeft)) + "s";
}

void QnAdLoadView::OnEnable() {
  if (text) text->SetText(std::string(kWaitingText));
  totalTime = kTotalTime;
}

void QnAdLoadView::Update() {
  const float dt = platform::Time::deltaTime();
  curTime += dt;
  totalTime -= dt;
  if (curTime < interval) return;
  // The dots run 0, 1, 2, 3, 0: at 3 the next count would be 4, above kMaxDots.
  curCount = curCount + 1 > kMaxDots ? 0 : curCount + 1;
  // Wrapping before the text is built makes a countdown that has passed zero read 15s.
  if (totalTime < 0) totalTime = kTotalTime;
  if (text) text->SetText(LineText(static_cast<int>(curCount), totalTime));
  curTime = 0;
}

}  // namespace reward
