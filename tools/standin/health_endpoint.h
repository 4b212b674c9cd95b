#pragma once
// GET /health: {"code":0,"data":{"status":"up","services":[{"name","prefix"}...],"info":...}},
// where "info" is the state's member "standin" when there is one. Every back-end serves it.
#include "standin/backend.h"

namespace standin {

void InstallHealthEndpoint(Backend& backend);

}  // namespace standin
