#pragma once
// The floating box: a frame after it is made it flies along the model's path (or the template's),
// moved to the reward camera, and is gone without a reward when the flight ends. A tap hands it to
// the reward at once.
#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "reward/core/qn_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
}  // namespace platform

namespace reward::cashout {

class QnFlyPath;

class QnFloatBoxView : public QnView {
 public:
  static void Bind(platform::Binding<QnFloatBoxView>& b);

  platform::Ref<platform::Transform> boxRoot;
  platform::Ref<platform::Button> boxBtn;
  platform::Ref<QnFlyPath> path;
  float flyTime = 10.0f;

  void Fly();
  void OpenBox();

  void Start() override;
  void OnDisable() override;

 private:
  platform::Task Enter();
};

}  // namespace reward::cashout
