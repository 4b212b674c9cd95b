/*
 * Flies a box along a list of points and ends in one of two ways: the flight completes, or a tap
 * reaches OpenBox. Start wires the tap and hides the box, and Enter calls Fly at the end of the
 * frame. Both endings destroy the view, and OnDisable stops the tween so that it does not outlast
 * the box.
 */
#include "reward/cashout/qn_float_box_view.h"

#include <vector>

#include "platform/data/template.h"
#include "platform/render/camera.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/float_model.h"
#include "reward/cashout/qn_fly_path.h"
#include "reward/core/sdk_gaming.h"
#include "reward/core/sdk_ui_manager.h"

namespace reward::cashout {

void QnFloatBoxView::Bind(platform::Binding<QnFloatBoxView>& b) {
  b.Field("boxRoot", &QnFloatBoxView::boxRoot)
      .Field("boxBtn", &QnFloatBoxView::boxBtn)
      .Field("path", &QnFloatBoxView::path)
      .Field("flyTime", &QnFloatBoxView::flyTime)
      .Method("Fly", &QnFloatBoxView::Fly)
      .Method("OpenBox", &QnFloatBoxView::OpenBox);
}
BG_REGISTER_COMPONENT(QnFloatBoxView);

void QnFloatBoxView::Start() {
  platform::Ref<QnFloatBoxView> self(this);
  if (platform::Button* b = boxBtn.Get()) {
    b->onClick.AddListener([self] {
      if (self) self->OpenBox();
    });
  }
  if (boxRoot) boxRoot->gameObject().SetActive(false);
  platform::StartTask(*this, Enter());
}

platform::Task QnFloatBoxView::Enter() {
  co_await platform::EndOfFrame();
  Fly();
}

void QnFloatBoxView::Fly() {
  // The model's path wins over the template's. An empty model path does not fall back to the
  // template: the view is destroyed instead.
  const FloatModel& model = FloatModel::Instance();
  // A copy, because the points are shifted below; shifting the originals would move the path
  // further with each flight.
  std::vector<platform::Vector3> points =
      model.paths ? *model.paths : (path ? path->nodes : std::vector<platform::Vector3>{});
  platform::Transform* flyer = boxRoot.Get();
  if (!flyer || points.empty()) {
    Destroy();
    return;
  }
  platform::Camera* camera = RewardCamera();
  const platform::Vector3 offset = camera ? camera->transform().position() : platform::Vector3{0, 0, 0};
  // With the camera at (100, 0, -10), the point (2, 3, 0) becomes (102, 3, -10) and then (102, 3,
  // 0). Clearing z keeps the camera's depth out of the path.
  for (platform::Vector3& p : points) {
    p = p + offset;
    p.z = 0;
  }
  // Placed before it is shown, so the box does not appear at its template position first.
  flyer->SetPosition(points.front());
  flyer->gameObject().SetActive(true);
  platform::Ref<QnFloatBoxView> self(this);
  platform::DOPath(*flyer, points, flyTime, platform::PathType::CatmullRom, platform::PathMode::Full3D, 10)
      .SetEase(platform::Ease::Linear)
      .OnComplete([self] {
        if (!self) return;
        platform::DOKill(self->boxRoot.Get());
        self->Destroy();
      });
}

void QnFloatBoxView::OpenBox() {
  OpenBoxReward(FloatModel::Instance());
  Destroy();
}

void QnFloatBoxView::OnDisable() {
  platform::DOKill(boxRoot.Get());
}

}  // namespace reward::cashout
