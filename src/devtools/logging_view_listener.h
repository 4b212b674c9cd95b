#pragma once
// A listener that only logs each event under the name of the view it watches.
#include <string>

#include "reward/core/sdk_view_life_listener.h"

namespace devtools {

class LoggingViewListener : public reward::SDKViewLifeListener {
 public:
  explicit LoggingViewListener(std::string name) : name_(std::move(name)) {}

  void OnShow() override;
  void OnOpen() override;
  void OnFail(const std::string& message) override;
  void OnHide() override;
  void OnDestroy() override;

 private:
  std::string name_;
};

}  // namespace devtools
