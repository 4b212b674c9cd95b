#pragma once
// Pictures on the stand-in's own host: the PNG files of tools/data/cdn/.
//   GET /cdn/<file>.png  -> the file as image/png; 404 when there is none
#include "standin/backend.h"

namespace standin {

void InstallCdnEndpoints(Backend& backend);

}  // namespace standin
