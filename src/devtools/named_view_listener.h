#pragma once
// The developer scene's listener: logs every event of the view it watches under the view's name
// and chains two follow-ups (see devtools_names.h).
#include <functional>
#include <string>
#include <utility>

#include "reward/core/sdk_view_life_listener.h"

namespace devtools {

class NamedViewListener : public reward::SDKViewLifeListener {
 public:
  // What the chains open; by default the pop-up box's and the daily tasks' models.
  struct FollowUps {
    std::function<void()> openPopupBox;
    std::function<void()> openDailyTaskGuide;
  };
  static FollowUps ModelFollowUps();

  explicit NamedViewListener(std::string name, FollowUps followUps = ModelFollowUps())
      : name_(std::move(name)), followUps_(std::move(followUps)) {}

  void OnShow() override;
  void OnOpen() override;
  void OnFail(const std::string& message) override;
  void OnHide() override;
  void OnDestroy() override;

 private:
  std::string name_;
  FollowUps followUps_;
};

}  // namespace devtools
