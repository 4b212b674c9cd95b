/*
 * Drives the newcomer pop-up from creation to closing. Start sets the guide value, wires the
 * button, fills in the amount from the plan held by the task model and asks for a native
 * advertisement. The advertisement's answer comes through a callback, which moves the panel only
 * if the advertisement was shown and the view still exists. A click refreshes the entrance and
 * then goes through CloseView, which has no effect while the view is locked.
 */
#include "reward/extensions/tasks/qn_newcomer_welfare_view.h"

#include "platform/data/template.h"
#include "platform/text/string_format.h"
#include "platform/ui/canvas.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/ad_model.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_entrance.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_task_model.h"

namespace reward {

void QnNewcomerWelfareView::Bind(platform::Binding<QnNewcomerWelfareView>& b) {
  b.Field("bg", &QnNewcomerWelfareView::bg)
      .Field("moneyTxt", &QnNewcomerWelfareView::moneyTxt)
      .Field("hand", &QnNewcomerWelfareView::hand)
      .Field("mask", &QnNewcomerWelfareView::mask)
      .Field("withDrawBtn", &QnNewcomerWelfareView::withDrawBtn)
      .Field("icon", &QnNewcomerWelfareView::icon)
      .Field("_moneyTxt", &QnNewcomerWelfareView::_moneyTxt)
      .Field("moneyStr", &QnNewcomerWelfareView::moneyStr)
      .Method("OnWithDrawClick", &QnNewcomerWelfareView::OnWithDrawClick);
}
BG_REGISTER_COMPONENT(QnNewcomerWelfareView);

void QnNewcomerWelfareView::Start() {
  // Shown however it is left: the plan starts on the device now.
  QnNewcomerWelfareEntrance::SetNewcomerWelfareGuide(1);
  platform::WireClick(withDrawBtn, *this, &QnNewcomerWelfareView::OnWithDrawClick);
  Init();
  // The callback holds a Ref instead of a bare this, so an answer that comes after the pop-up is
  // gone ends at the test of self.
  platform::Ref<QnNewcomerWelfareView> self(this);
  AdModel::ShowNative(gameObject().name(), gameObject().GetComponent<platform::GraphicRaycaster>(),
                      [self](bool shown) {
                        if (!shown || !self) return;
                        platform::Transform* child = self->transform().Find(kLiftedChild);
                        platform::RectTransform* rect = child ? child->gameObject().rectTransform() : nullptr;
                        // Both components are written: a left offset set in the layout is replaced
                        // by 0.
                        if (rect) rect->SetOffsetMin({0, kNativeLift});
                      });
}

void QnNewcomerWelfareView::Init() {
  if (platform::Transform* panel = bg.Get()) panel->gameObject().SetActive(true);
  if (platform::Button* button = icon.Get()) button->gameObject().SetActive(false);
  // The plan may be null, in which case the amount is formatted from 0; without login info the
  // symbol is empty. With the default moneyStr, a symbol of "$" and an amount text of "5.00" give
  // "$5.00".
  const QnnewcomerTask* plan = QnNewcomerWelfareTaskModel::Instance().Record();
  const std::string symbol = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
  if (platform::Text* text = moneyTxt.Get())
    text->SetText(platform::text::StringFormat(
        moneyStr, symbol, DoubleExtensions::ToCurrencyString(plan ? plan->initAmount : 0, true)));
}

void QnNewcomerWelfareView::OnWithDrawClick() {
  // The refresh comes first and does not depend on the lock: a locked view stays open, but its
  // entrance has been refreshed.
  if (QnNewcomerWelfareEntrance* entrance = QnNewcomerWelfareEntrance::instance.Get()) entrance->FlushUI();
  CloseView();
}

void QnNewcomerWelfareView::CloseView() {
  if (isLockView) return;
  ReportEvent_buttomClickCancel();
  DestroyWithNative();
}

}  // namespace reward
