#include "frame/locale/localization.h"
#include "platform/data/template.h"

namespace frame {

// Each localisation component registers itself in its own source; this runs them all.
BG_REGISTRARS(frame_locale);

void RegisterLocaleComponents() {
  bg_registrars_frame_locale();
}

}  // namespace frame
