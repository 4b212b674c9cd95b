#pragma once
// The listener of the card's gift and mask views: when a guide-marked one is destroyed, the
// entrance model's guide action runs, so the reward manager continues its own guide.
#include <string>

#include "reward/core/sdk_view_life_listener.h"

namespace reward::cashout {

class CreditCardMaskListener : public SDKViewLifeListener {
 public:
  explicit CreditCardMaskListener(bool isGuide) : _isGuide(isGuide) {}

  void OnShow() override {}
  void OnOpen() override {}
  void OnFail(const std::string&) override {}
  void OnHide() override {}
  void OnDestroy() override;

  bool isGuide() const { return _isGuide; }

 private:
  bool _isGuide;
};

}  // namespace reward::cashout
