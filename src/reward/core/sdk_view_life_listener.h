#pragma once
// What a caller of the view manager hears about the view it opened: OnShow and OnOpen when the
// view is made, OnOpen at every later show, OnHide, OnDestroy; or OnFail alone when the view cannot
// be opened. Callers pass a std::shared_ptr; an empty one hears nothing.
#include <string>

namespace reward {

class SDKViewLifeListener {
 public:
  virtual ~SDKViewLifeListener() = default;

  virtual void OnShow() = 0;
  virtual void OnOpen() = 0;
  virtual void OnFail(const std::string& message) = 0;
  virtual void OnHide() = 0;
  virtual void OnDestroy() = 0;
};

}  // namespace reward
