#pragma once
// The reward layer's configuration endpoints, answered from the seed data:
// POST /main/sdk/enter/config  -> the member "enter_config" as the envelope's data;
// POST /main/client/config     -> {"config": the member "client_config" as JSON text}; the tree's
//                                 body is answered by christmas_endpoints.h.
// A missing member answers an empty object. Pictures named by a path of this host (the pop-up rows'
// "image", the we-media record's "ShowURL", such as "cdn/x.png") are answered as this host's
// addresses.
#include "standin/backend.h"

namespace standin {

void InstallConfigEndpoints(Backend& backend);

}  // namespace standin
