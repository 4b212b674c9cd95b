#pragma once
// Every endpoint of the reward layer's servers on the stand-in. Each feature area keeps its
// endpoints in its own source file (config_endpoints.h, ...); this installs them all.
#include "standin/backend.h"

namespace standin {

void InstallRewardEndpoints(Backend& backend);

}  // namespace standin
