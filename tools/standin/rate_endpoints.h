#pragma once
// The rating dialog's record on the common server, kept in the member "rate_config" of the state
// (prdId, appleId, title, content, versionLimit, dayLimit, totalLimit, status):
// POST /common/app/rate/config -> the record as the envelope's data.
#include "standin/backend.h"

namespace standin {

void InstallRateEndpoints(Backend& backend);

}  // namespace standin
