#pragma once
// The developer scene's test requests on the payment server, counted per device in the member
// "devtools" of the state ({"withdrawTests": {device: [sysCode]}, "accountTests": {device: n}}):
//   POST /payment/devtools/withdraw/test {"data": {"sysCode": text}} -> {"sysCode"}; code 1 when the
//     body has no sys code.
//   POST /payment/devtools/account/test (any body) -> {"tests": n}.
// The country change is the account server's (ingame_endpoints.h).
#include "standin/backend.h"

namespace standin {

void InstallDevtoolsEndpoints(Backend& backend);

}  // namespace standin
