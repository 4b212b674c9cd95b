/*
 * Walks a player through the first spin in two stages, with guideIndex as the state. ShowView
 * filters by balance, Start schedules a layout pass, and OnNextGuideClick either lifts the spin
 * button or finishes. Done is written only in the finishing stage, so an abandoned guide can open
 * again.
 */
#include "reward/core/qn_guide_view_new_wheel.h"

#include <string>

#include "frame/audio/button_custom.h"
#include "frame/locale/language_manager.h"
#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/user_score_info.h"

namespace reward {

namespace {
platform::Stored<std::int32_t>& Done() {
  static platform::Stored<std::int32_t> value{std::string(QnGuideView_NewWheel::kDoneKey), 0};
  return value;
}
}  // namespace

void QnGuideView_NewWheel::Bind(platform::Binding<QnGuideView_NewWheel>& b) {
  BindStepFields(b)
      .Method("OnNextGuideClick", &QnGuideView_NewWheel::OnNextGuideClick)
      .Method("RefreshLayoutRebuilder", &QnGuideView_NewWheel::RefreshLayoutRebuilder);
}
BG_REGISTER_COMPONENT(QnGuideView_NewWheel);

bool QnGuideView_NewWheel::ShowView(QnNewWheelScreen* view) {
  // Missing coinInfo counts as no balance: with null or a coin of 0 the guide may open, with a
  // coin of 1 it does not.
  if (UserScoreInfo::coinInfo && UserScoreInfo::coinInfo->coin > 0) return false;
  return OpenGuideOver(view, SceneCommonType::QnGuideView_NewWheel, &QnGuideView_NewWheel::wheelView,
                       Done().Get() == 1) != nullptr;
}

void QnGuideView_NewWheel::Start() {
  HideHand();
  // Invoke finds the method by the name registered in Bind, so both strings must change together.
  Invoke("RefreshLayoutRebuilder", kRefreshDelaySeconds);
}

void QnGuideView_NewWheel::OnNextGuideClick() {
  if (isBreakClick) return;
  QnNewWheelScreen* screen = wheelView.Get();
  if (!screen) return Abandon();
  // The previously raised object is put back before another one is lifted.
  RemoveCanvasComponent(showItem.Get());
  if (guideIndex == 0) {
    frame::ButtonCustom* play = screen->playBtn.Get();
    if (!play) return Abandon();
    SetGuideText(kStepTextKey);
    MoveTextBg(kTextHigh);
    PointAndLift(*play, 1, false);
    RefreshLayoutRebuilder();
    return;
  }
  Done().Set(1);
  CloseView();
  RefreshLayoutRebuilder();
  guideIndex += 1;
}

void QnGuideView_NewWheel::RefreshLayoutRebuilder() {
  if (!wheelView.Get()) return Abandon();
  RebuildTextLayout();
}

}  // namespace reward
