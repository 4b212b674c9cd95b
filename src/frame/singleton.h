#pragma once
// The base of the game's screens and pop-ups: finds or makes the one instance of a screen type and
// shows or hides it. Each screen type names itself:
//
//   class WinScreen : public frame::Singleton<WinScreen> {
//    public:
//     static constexpr std::string_view kClassName = "WinScreen";
//   };
//
// - Instance finds a screen of the type in the loaded scenes, inactive ones included, never a
//   resource template; after the screen is destroyed it searches again.
// - Show makes the screen once, from the template "screens/<class name>" under the UI root object,
//   activates it and brings it to the front. A missing template or UI root gives one error line
//   and no screen.
// - Hide deactivates the screen when there is one.
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/core/scene.h"

namespace frame {

namespace detail {
inline constexpr std::string_view kScreenPrefix = "screens/";
inline constexpr std::string_view kUIRootName = "UIRoot";
// A copy of the screen template for `className` under the UI root, or null with an error line.
platform::GameObject* MakeScreen(std::string_view className);
bool InLoadedScene(const platform::GameObject& go);
}  // namespace detail

template <class T>
class Singleton : public platform::Component {
 public:
  static T* Instance() {
    reset_.Use([] { instance_.Reset(); });
    if (T* known = instance_.Get()) return known;
    instance_.Reset();
    for (T* candidate : platform::FindObjectsOfType<T>(true)) {
      if (detail::InLoadedScene(candidate->gameObject())) {
        instance_ = platform::Ref<T>(candidate);
        break;
      }
    }
    return instance_.Get();
  }
  static T* I() { return Instance(); }

  static void Show() {
    T* screen = Instance();
    if (!screen) {
      platform::GameObject* copy = detail::MakeScreen(T::kClassName);
      if (!copy) return;
      screen = copy->GetComponent<T>();
      if (!screen) {
        platform::Log::Error("Singleton: the template of " + std::string(T::kClassName) +
                             " has no such screen");
        platform::Destroy(copy);
        return;
      }
      instance_ = platform::Ref<T>(screen);
    }
    screen->gameObject().SetActive(true);
    screen->transform().SetAsLastSibling();
  }

  static void Hide() {
    if (T* screen = Instance()) screen->gameObject().SetActive(false);
  }

 private:
  static inline platform::Ref<T> instance_;
  // A reference into one engine's objects is forgotten with the process state.
  static inline platform::ResetOnUse reset_;
};

}  // namespace frame
