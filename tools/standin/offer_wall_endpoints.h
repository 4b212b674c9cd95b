#pragma once
// The offer wall.
// - The vendor's materials service, which lies outside the reward servers:
//   GET /cdn/materials?app_key=... -> the member "okspin_materials" (an array) as the envelope's
//   data. A request that carries a reward server header, or no app key, is refused with an
//   envelope error, so a client that sends the signed per-user header to the vendor shows up.
// - The wall of the reward server (seed "offer_wall"): the config request gives the wall of the
//   body's advertising id ("walls" by id, else "wall"; an empty id is refused), kept per device
//   (the advertisement header's deviceId) under "devices" so that claims change it. The points
//   take credits the task's amount to the balance the ad rebate keeps for the device; the money
//   take adds it to the wall's amount. A claim of a task that is not done, or taken, is refused.
//   Picture paths ("cdn/x.png") are answered as this host's addresses.
#include <string_view>

#include "standin/backend.h"

namespace standin {

inline constexpr std::string_view kMaterialsPath = "/cdn/materials";
// The header only the reward servers may see.
inline constexpr std::string_view kRewardHeaderName = "X-Ad-Header";
inline constexpr int kRewardHeaderRefusedCode = 403;
inline constexpr int kMissingAppKeyCode = 400;
inline constexpr int kNoAdIdCode = 2001;
inline constexpr int kNoTaskCode = 2002;
inline constexpr int kNotClaimableCode = 2003;

void InstallOfferWallEndpoints(Backend& backend);

}  // namespace standin
