#pragma once
// The operations centre's announcement tab: the announcement's text in a scrolling area.
#include "platform/core/scene.h"
#include "reward/core/enter_sdk_config_manager.h"

namespace platform {
template <class T>
class Binding;
class Text;
}  // namespace platform

namespace reward {

class QnOPAnnounceView : public platform::Component {
 public:
  static void Bind(platform::Binding<QnOPAnnounceView>& b);

  platform::Ref<platform::Text> des;

  // Shows the text and lays its parent out at once, so the scrolling area fits it.
  void RestConfig(const QnPopUpAnnounceConfig& config);
};

}  // namespace reward
