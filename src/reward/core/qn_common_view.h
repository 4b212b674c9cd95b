#pragma once
// Base component of the common views (SceneCommonType): listener, type and lock flag as on the
// scene views. While enabled the view holds the banner hidden, under its type's value name.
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

class QnCommonView : public platform::Component {
 public:
  static void Bind(platform::Binding<QnCommonView>& b);

  std::shared_ptr<SDKViewLifeListener> listener;
  SceneCommonType sceneType = SceneCommonType::Withdraw;
  bool isLockView = false;

  void Destroy();
  void Hide();
  // Closes the view unless it is locked; views with more to do on close override it.
  virtual void CloseView();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Destroys the view, then lets go of the native advertisement shown under its object's name.
  void DestroyWithNative();
};

}  // namespace reward
