#pragma once
// Base component of the scene views (SceneType): the caller's listener, the view's type and the
// lock flag, which the view manager and the view's own code share. The manager handles the banner
// around scene views, so the base does not.
#include <memory>

#include "platform/core/scene.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_view_life_listener.h"

namespace platform {
template <class T>
class Binding;
}  // namespace platform

namespace reward {

class QnView : public platform::Component {
 public:
  static void Bind(platform::Binding<QnView>& b);

  // Set by the view manager: the listener at every show, the type at creation.
  std::shared_ptr<SDKViewLifeListener> listener;
  SceneType sceneType = SceneType::None;
  // True while the view must not be closed (a request or an advertisement runs); subclasses' close
  // handlers do nothing then.
  bool isLockView = false;

  // Clears the lock and has the manager destroy the view of this type.
  void Destroy();
  // Has the manager hide the view of this type.
  void Hide();
  // Closes the view unless it is locked; views with more to do on close override it.
  virtual void CloseView();
  // The page-quit and cancel-button reports, with the scene's report name as page; nothing for a
  // scene without one.
  void ReportEvent_pageQuitClick();
  void ReportEvent_buttomClickCancel();
};

}  // namespace reward
