#pragma once
// The offer wall's home pop-up: one offer with its large picture; its open button leads into the
// wall, scrolled to that offer. Nothing to fetch.
#include <memory>

#include "reward/core/extends_view_model.h"
#include "reward/core/qn_integral_item.h"

namespace reward {

class QnIntegralWallHomeModel : public extends::ViewModel<QnIntegralWallHomeModel> {
 public:
  QnIntegralWallHomeModel() { sceneType = ExtendsSceneType::IntegralWallHome; }

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  // Opens for an offer that has a home picture; OnFail otherwise.
  void Show(std::shared_ptr<const QnIntegralItem> offer, std::shared_ptr<SDKViewLifeListener> listener);

  std::shared_ptr<const QnIntegralItem> integralItem;
  // Set by the entrance once it has offered the pop-up in this run; never stored.
  bool isShow = false;
};

}  // namespace reward
