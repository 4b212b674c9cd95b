#pragma once
// The offline box's screen: three closed gifts; the chosen one moves to the middle, opens, and a
// second later the reward path takes over. The view is locked from the tap until then, so a second
// tap or the no-thanks button cannot start a second reward or close it with one pending.
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "reward/core/qn_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
}  // namespace platform

namespace reward::cashout {

class GiftItem;

class QnOfflineBoxView : public QnView {
 public:
  static void Bind(platform::Binding<QnOfflineBoxView>& b);

  static constexpr float kMoveSeconds = 1.0f;
  static constexpr float kOpenWaitSeconds = 1.0f;
  static constexpr float kNoThanksDelay = 1.5f;
  static constexpr float kNoThanksGrowSeconds = 0.5f;

  std::vector<platform::Ref<GiftItem>> items;
  platform::Ref<platform::Button> noThankBtn;
  platform::Vector3 openAwardPos{0, 51, 0};

  void Layout();
  void Get(int index);
  void PlayMoveAni(GiftItem& item);
  void OpenSettle();
  void CloseView(bool isClickQuit);
  // The base's close: as a close without the no-thanks button.
  void CloseView() override;

  void Awake() override;
  void Start() override;
};

}  // namespace reward::cashout
