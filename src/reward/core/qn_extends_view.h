#pragma once
// Base component of the extension views (ExtendsSceneType): listener, type and lock flag as on the
// scene views, the banner held while enabled as on the common views, and the two page reports with
// the type's value name as page.
#include <memory>
#include <string>

#include "platform/core/scene.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_view_life_listener.h"

namespace platform {
template <class T>
class Binding;
}  // namespace platform

namespace reward {

class QnExtendsView : public platform::Component {
 public:
  static void Bind(platform::Binding<QnExtendsView>& b);

  std::shared_ptr<SDKViewLifeListener> listener;
  ExtendsSceneType sceneType = ExtendsSceneType::None;
  bool isLockView = false;

  void Destroy();
  void Hide();
  // Closes the view unless it is locked; views with more to do on close override it.
  virtual void CloseView();

  void ReportEvent_pageQuitClick();
  void ReportEvent_buttomClickCancel();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Destroys the view, then lets go of the native advertisement shown under its object's name.
  void DestroyWithNative();
};

}  // namespace reward
