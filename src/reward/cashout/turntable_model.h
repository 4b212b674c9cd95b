#pragma once
// The wheel's scene model. The wheel has no source of awards and no switch of its own yet: every
// opening is refused, nothing fills `config`, and a finished game is handed to nobody.
#include <memory>
#include <vector>

#include "platform/data/json.h"
#include "reward/core/ov_data_common.h"
#include "reward/core/view_model.h"

namespace reward::cashout {

// One sector per award.
struct OvTurntableConfig {
  std::vector<OvAward> awards;
  BG_RECORD(OvTurntableConfig, awards)
};

struct OvData_Turntable : OvDataCommon {
  OvTurntableConfig config;
  BG_RECORD_WITH_BASE(OvData_Turntable, OvDataCommon, config)
};

class TurntableModel : public ViewModel<TurntableModel> {
 public:
  static constexpr SceneType kScene = SceneType::Turntable;

  OvTurntableConfig config;

  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  // Calls `fail` at once.
  void ReqStar(Action success, Action fail) override;
  void ReqFinished(Action, Action) override {}

  static void Install();
};

}  // namespace reward::cashout
