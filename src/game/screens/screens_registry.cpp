#include "game/screens/screens_registry.h"

#include "game/screens/ui_load.h"
#include "platform/data/template.h"
#include "platform/ui/selectable.h"

namespace game {

void RegisterScreenComponents() {
  using platform::ComponentRegistry;
  using platform::Fields;
  ComponentRegistry::Register<UILoad>(std::string(UILoad::kClassName),
                                      [](UILoad& c, Fields& f) { f.Field("slider", c.slider); });
}

}  // namespace game
