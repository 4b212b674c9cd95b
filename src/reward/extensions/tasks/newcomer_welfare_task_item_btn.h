#pragma once
// One day button of the newcomer task screen: its day, its state (0 open, 1 the next day, 2 a later
// day), whether it is selected, and its lock, select and red-point children.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/scene.h"

namespace reward {

class NewcomerWelfareTaskItemBtn : public std::enable_shared_from_this<NewcomerWelfareTaskItemBtn> {
 public:
  // Child names of the day-button template; lockGo is the face of a day that can be selected.
  static constexpr std::string_view kLockName = "Open";
  static constexpr std::string_view kLabelName = "Label";
  static constexpr std::string_view kSelectName = "Select";
  static constexpr std::string_view kRedPointName = "RedPoint";
  static constexpr std::string_view kDayLabelKey = "newcomer_day_label";

  std::int32_t index = 0;
  std::int32_t state = 0;
  bool isClick = false;
  platform::Ref<platform::GameObject> go;
  platform::Ref<platform::GameObject> lockGo;
  platform::Ref<platform::GameObject> selectGo;
  platform::Ref<platform::GameObject> redPoint;

  // Binds the button object; a tap on a later day shows the screen's locked-day toast, any other
  // tap runs clickEvent with the day. Listeners are wired once per object; the controller is held
  // by a shared pointer.
  void Init(std::int32_t index, platform::GameObject& go, std::function<void(std::int32_t)> clickEvent);
  void SetState(std::int32_t state);
  void ShowClick(bool isClick);
  void SetRedPoint(bool isShow);
  void RedPoint(bool isShow) { SetRedPoint(isShow); }

 private:
  std::function<void(std::int32_t)> clickEvent_;
  bool wired_ = false;
};

}  // namespace reward
