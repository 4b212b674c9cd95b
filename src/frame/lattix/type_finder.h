#pragma once
// Type descriptions by class name, from a registry filled by explicit registration (there is no
// run-time reflection to walk). A type resolves by its bare name and by its frame-qualified name
// ("frame::Name").
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/scene.h"

namespace frame {

struct TypeDescription {
  std::string name;           // the bare class name
  std::string qualifiedName;  // "frame::" + name
  std::type_index type = typeid(void);
  // Adds a component of the type to an object; null for types that are not components.
  std::function<platform::Component*(platform::GameObject&)> addTo;
};

class TypeFinder {
 public:
  static constexpr std::string_view kModuleName = "frame";

  template <class T>
  static void Register(std::string className) {
    TypeDescription d;
    d.name = std::move(className);
    d.type = typeid(T);
    if constexpr (std::is_base_of_v<platform::Component, T>) {
      d.addTo = [](platform::GameObject& go) -> platform::Component* { return go.AddComponent<T>(); };
    }
    Add(std::move(d));
  }

  static std::optional<TypeDescription> SearchType(std::string_view className);

 private:
  static void Add(TypeDescription d);
};

}  // namespace frame
