/*
 * Runs the module's registrars through one plain function call.
 */
#include "devtools/install.h"

#include "platform/data/template.h"

BG_REGISTRARS(devtools);

namespace devtools {

void Install() {
  bg_registrars_devtools();
}

}  // namespace devtools
