#pragma once
// The seasonal tree on the main server, kept in the member "christmas" of the state:
//   {"config": {"Trees": [{unlockLevel, video}...], "level": int, "title": text},
//    "replies": [reply...]}
// The scripted replies are answered first, one per request.
//   POST /main/client/config with the tree's body -> {"christmas": the text of
//        {"christmas": config}} (config_endpoints.h hands such bodies here).
// The gift box's reward is the ad rebate's (rebate_endpoints.h), which credits any game code.
#include <string>

#include "standin/backend.h"

namespace standin {

// Whether a client-configuration request asks for the tree's configuration.
bool IsChristmasConfigRequest(const Request& request);
Reply ChristmasConfig(const Request& request, State& state);

}  // namespace standin
