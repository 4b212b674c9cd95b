/*
 * Makes a screen from its template and tells scene objects from detached ones. Template and UI
 * root are both checked before the copy is made, so a failure leaves nothing behind.
 */
#include "frame/singleton.h"

#include "platform/core/log.h"
#include "platform/data/resources.h"

namespace frame::detail {

platform::GameObject* MakeScreen(std::string_view className) {
  const std::string path = std::string(kScreenPrefix) + std::string(className);
  const platform::GameObject* tmpl = platform::Resources::LoadTemplate(path);
  if (!tmpl) {
    platform::Log::Error("Singleton: no screen template at '" + path + "'");
    return nullptr;
  }
  platform::GameObject* root = platform::GameObject::Find(kUIRootName);
  if (!root) {
    platform::Log::Error("Singleton: no UI root '" + std::string(kUIRootName) + "' for " +
                         std::string(className));
    return nullptr;
  }
  return platform::Instantiate(*tmpl, &root->transform());
}

// Singleton::Instance filters its search with this, so a detached object is not taken for the live
// screen.
bool InLoadedScene(const platform::GameObject& go) {
  return !go.IsDetached();
}

}  // namespace frame::detail
