#pragma once
// The scrolling notice bar: the text enters from the right, crosses the bar at 100 units a second
// and leaves on the left; a pass starts every `interval` seconds, the background shows while the
// text moves. A new Init stops the running loop first, so one loop runs at a time.
#include <cstdint>
#include <string>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "platform/tween/tween.h"

namespace platform {
template <class T>
class Binding;
class Text;
}  // namespace platform

namespace reward {

class QnNoticeTips : public platform::Component {
 public:
  static constexpr float kSpeed = 100;
  static constexpr float kMargin = 320;

  static void Bind(platform::Binding<QnNoticeTips>& b);
  // The bar made last; empty once it is gone.
  static platform::Ref<QnNoticeTips> Instance();

  platform::Ref<platform::Text> text;
  platform::Ref<platform::Transform> bg;

  std::string content;
  std::int32_t interval = 0;
  platform::Vector3 formPos;
  platform::Vector3 toPos;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void Init(const std::string& _content, std::int32_t _interval);

 private:
  platform::Task ShowAsLoop(std::int32_t loopInterval);
  void PauseMove();

  platform::TaskHandle loop_;
  platform::Tweener<float> move_;
};

}  // namespace reward
