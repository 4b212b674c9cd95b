#pragma once
// The scratch card's scene model: the opening gate and the cards claimed today. Every card is
// unlocked by an advertisement; the reward path counts each paid card.
#include <memory>
#include <string_view>

#include "platform/data/json.h"
#include "reward/core/ov_data_common.h"
#include "reward/core/view_model.h"

namespace reward::cashout {

// The scratch game's reply record; nothing fills it yet.
struct OvData_ScratchCard : OvDataCommon {
  OvAward config;
  BG_RECORD_WITH_BASE(OvData_ScratchCard, OvDataCommon, config)
};

class ScratchCardModel : public ViewModel<ScratchCardModel> {
 public:
  static constexpr SceneType kScene = SceneType::ScratchCard;

  ScratchCardModel() { sceneType = kScene; }

  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  void ReqStar(Action success, Action fail) override;
  void ReqFinished(Action, Action) override {}

  // The entrance, the game's bridge and the reward path reach the model; its count starts again
  // every day.
  static void Install();
};

}  // namespace reward::cashout
