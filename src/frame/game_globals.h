#pragma once
// The board of named values that one part of the game publishes and others read (the coin flight
// target above all), a cache of loaded resources, range randoms and the unset position.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "frame/var_store.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace platform {
struct Sprite;
}

namespace frame {

// Loading one path as a second resource type.
class ResourceTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GameGlobals {
 public:
  // Marks a position that was never set.
  static constexpr platform::Vector3 kUnsetPosition{-99999.0f, -99999.0f, -99999.0f};
  // The object that collected coins fly to, and the text element of the gold counter.
  static constexpr std::string_view kGoldTargetKey = "GoldTarget";
  static constexpr std::string_view kGoldTextKey = "GoldText";

  template <class T>
  static void SetVar(std::string_view key, T val) {
    Board().SetVar(key, std::move(val));
  }
  template <class T>
  static T GetVar(std::string_view key) {
    return Board().GetVar<T>(key);
  }
  template <class T>
  static T GetVar(std::string_view key, T defVal) {
    return Board().GetVar<T>(key, std::move(defVal));
  }
  static VarStore& Board();

  // World position of the gold-target object; the zero vector, with an error line, before it is on
  // the board (or after it was destroyed).
  static platform::Vector3 GetGoldTarget();

  // A resource by path, loaded once and cached, a miss included (it is never retried). Templates
  // (T = GameObject) come as the detached template, other types as shared resources. A path that
  // loaded something is of one type: reading it as another throws ResourceTypeError.
  template <class T>
  static auto LoadRes(std::string_view name) {
    if constexpr (std::is_same_v<std::remove_const_t<T>, platform::GameObject>) {
      return LoadTemplate(name);
    } else {
      return std::static_pointer_cast<T>(LoadTyped(typeid(T), name));
    }
  }
  static std::shared_ptr<platform::Sprite> LoadSprite(std::string_view name);

  // Uniform in [min, max], both ends included; reversed bounds are swapped.
  static int Random(int min, int max);
  // Uniform in [min, max]; reversed bounds are swapped; bounds closer than 1e-6 give max.
  static float Random(float min, float max);

  // Where resources come from: the resource folder unless replaced (tests). Empty members restore
  // the resource folder.
  struct Loader {
    std::function<std::shared_ptr<void>(std::type_index, std::string_view)> load;
    std::function<const platform::GameObject*(std::string_view)> loadTemplate;
  };
  static void SetLoader(Loader loader);
  // Forgets the board and the resource cache.
  static void Reset();

 private:
  static const platform::GameObject* LoadTemplate(std::string_view name);
  static std::shared_ptr<void> LoadTyped(std::type_index type, std::string_view name);
};

}  // namespace frame
