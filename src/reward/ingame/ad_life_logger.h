#pragma once
// A view-life listener that logs every event of a view under a tag (the developer scene's).
#include <string>
#include <string_view>
#include <utility>

#include "reward/core/sdk_view_life_listener.h"

namespace reward {

class AdLifeLogger : public SDKViewLifeListener {
 public:
  static constexpr std::string_view kShow = " show";
  static constexpr std::string_view kOpen = " open";
  static constexpr std::string_view kFail = " fail: ";
  static constexpr std::string_view kHide = " hide";
  static constexpr std::string_view kDestroy = " destroy";

  explicit AdLifeLogger(std::string t) : tag(std::move(t)) {}

  void OnShow() override;
  void OnOpen() override;
  void OnFail(const std::string& message) override;
  void OnHide() override;
  void OnDestroy() override;

  std::string tag;
};

}  // namespace reward
