#pragma once
// The listener the facade hands over with the extension views that take part in the game's guides:
// the newcomer view, the points mall and the currency mall pause the lucky wheel while shown and
// resume it when they go; the newcomer view then points the guide at its entrance, the points mall
// continues with the game's guide. A view that fails to open still moves the guides on, and a
// failed novice-task view opens the pop-up box instead.
#include <string>

#include "reward/core/sdk_view_life_listener.h"

namespace reward {

class GuideViewListener : public SDKViewLifeListener {
 public:
  explicit GuideViewListener(std::string name) : viewName(std::move(name)) {}

  void OnShow() override;
  void OnOpen() override {}
  void OnFail(const std::string& message) override;
  void OnHide() override {}
  void OnDestroy() override;

  std::string viewName;

 private:
  bool PausesWheel() const;
  void GuideOnAndResume() const;
};

}  // namespace reward
