#pragma once
// Scene view Settlement: the award just paid and the balance after it, with an offer to double
// the award by a rewarded advertisement while the award allows it. It reads SettlementModel's
// reward on every layout.
//
// Advertisement and request answers hold a handle to the view: when it is gone the model still
// pays, stores and reports, and only the layout and the lock are skipped.
#include "platform/core/object.h"
#include "reward/core/qn_view.h"

namespace frame {
class ButtonCustom;
}  // namespace frame

namespace platform {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace platform

namespace reward::cashout {

class QnSettlementView : public QnView {
 public:
  static void Bind(platform::Binding<QnSettlementView>& b);

  platform::Ref<platform::Transform> root;
  platform::Ref<frame::ButtonCustom> getBtn;
  platform::Ref<platform::RectTransform> getLayout;
  platform::Ref<platform::Transform> playIcon;
  platform::Ref<platform::Transform> doubleIcon;
  platform::Ref<platform::RectTransform> awardLayout;
  platform::Ref<platform::Image> awardIcon;
  platform::Ref<platform::Text> awardTxt;
  platform::Ref<platform::RectTransform> balanceLayout;
  platform::Ref<platform::Image> balanceIcon;
  platform::Ref<platform::Text> balanceTxt;
  platform::Ref<platform::Button> closeBtn;

  void Awake() override;
  void Start() override;

  void Layout(bool success);
  void UpdatePlayBtn(bool isPlay, bool success);
  void GetAward();
  void CloseView();
  void DestroySelf();

 private:
  void OnDoubleAnswered(bool paid, bool withdrawn);
  // DestroySelf runs its work once, whichever answers reach it.
  bool destroyed_ = false;
};

}  // namespace reward::cashout
