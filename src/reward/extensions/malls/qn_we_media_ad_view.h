#pragma once
// The we-media pop-up: the channel's picture and a button that opens its web address. Creating it
// uses up the day's showing.
#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Image;
}  // namespace platform

namespace reward {

class QnWeMediaAdView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnWeMediaAdView>& b);

  platform::Ref<platform::Button> close;
  platform::Ref<platform::Button> open;
  platform::Ref<platform::Image> img;

  void Start() override;
  void OnClose();
  void OnOpenClick();
};

}  // namespace reward
