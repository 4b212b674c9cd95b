#pragma once
// The operations centre's activity tab: the channel's banner and a button that opens its link.
#include <string>

#include "frame/net/config_model.h"
#include "platform/core/scene.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Image;
}  // namespace platform

namespace reward {

class QnOPActivityView : public platform::Component {
 public:
  static void Bind(platform::Binding<QnOPActivityView>& b);

  platform::Ref<platform::Button> open;
  platform::Ref<platform::Image> img;
  std::string _clickUrl;

  void Awake() override;
  // Takes the banner's link, loads its picture (an empty address keeps the layout's) and reports
  // the banner as shown.
  void RestConfig(const frame::WeMedia& config);
  void OnOpenClick();
};

}  // namespace reward
