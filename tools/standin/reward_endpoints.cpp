#include "standin/reward_endpoints.h"

#include "standin/config_endpoints.h"

namespace standin {

void InstallRewardEndpoints(Backend& backend) {
  InstallConfigEndpoints(backend);
}

}  // namespace standin
