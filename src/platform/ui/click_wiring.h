#pragma once
// Wiring a button's click to a component that may go before the button does.
#include <functional>
#include <utility>

#include "platform/core/object.h"
#include "platform/ui/selectable.h"

namespace platform {

// Runs `step` on `owner` at each click of `button`: a member function of the owner's class or of
// a base, or a callable taking the owner. A click after the owner is destroyed does nothing; a
// missing button wires nothing.
template <class T, class Step>
void WireClick(const Ref<Button>& button, T& owner, Step step) {
  Button* b = button.Get();
  if (!b) return;
  b->onClick.AddListener([self = Ref<T>(&owner), step = std::move(step)] {
    if (T* o = self.Get()) std::invoke(step, *o);
  });
}

}  // namespace platform
