#include "frame/locale/language_manager.h"
#include "frame/locale/localization.h"
#include "platform/data/template.h"
#include "platform/render/render.h"
#include "platform/ui/graphic.h"

namespace frame {

void RegisterLocaleComponents() {
  using platform::ComponentRegistry;
  using platform::Fields;
  ComponentRegistry::Register<localize>("localize", [](localize& c, Fields& f) { f.Field("key", c.key); });
  ComponentRegistry::Register<localizeSprite>("localizeSprite",
                                              [](localizeSprite& c, Fields& f) { f.Field("key", c.key); });
  ComponentRegistry::Register<localizeCountryImg>("localizeCountryImg");
  ComponentRegistry::Register<langSelect>("langSelect");
  ComponentRegistry::Register<LanguageText>(
      "LanguageText", [](LanguageText& c, Fields& f) { f.Field("LanguageKey", c.LanguageKey); });
  ComponentRegistry::Register<LocationController>("LocationController", [](LocationController& c, Fields& f) {
    f.Field("id", c.id).Field("text", c.text);
  });
}

}  // namespace frame
