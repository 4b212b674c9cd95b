#pragma once
// The offer-wall vendor's materials service, which lies outside the reward servers:
// GET /cdn/materials?app_key=... -> the member "okspin_materials" (an array) as the envelope's
// data. A request that carries a reward server header, or no app key, is refused with an
// envelope error, so a client that sends the signed per-user header to the vendor shows up.
#include <string_view>

#include "standin/backend.h"

namespace standin {

inline constexpr std::string_view kMaterialsPath = "/cdn/materials";
// The header only the reward servers may see.
inline constexpr std::string_view kRewardHeaderName = "X-Ad-Header";
inline constexpr int kRewardHeaderRefusedCode = 403;
inline constexpr int kMissingAppKeyCode = 400;

void InstallOfferWallEndpoints(Backend& backend);

}  // namespace standin
