#include "standin/reward_endpoints.h"

#include "standin/config_endpoints.h"
#include "standin/offer_wall_endpoints.h"

namespace standin {

void InstallRewardEndpoints(Backend& backend) {
  InstallConfigEndpoints(backend);
  InstallOfferWallEndpoints(backend);
}

}  // namespace standin
