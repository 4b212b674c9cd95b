#pragma once
// Number counting: a value runs from `from` to `to`, and each step hands it on, either as is or as
// text through a formatter (text is written only when it changes, and always on the first step).
// Whole-number counters round half to even. Like any tween, a counter takes the library's default
// ease unless given one; set a target (the text element) so that it dies with it.
//
//   DOCount(0.0, 1500.0, 1.5f, [](double v) { return FormatCurrency(v); },
//           [label](const std::string& s) { label->SetText(s); }).SetEase(Ease::Linear).SetTarget(label);
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/tween/tween.h"

namespace platform {

template <class T>
concept Countable = std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, int> ||
    std::same_as<T, std::int64_t>;

template <detail::TweenNumber T>
Tweener<T> DOCount(T from, std::type_identity_t<T> to, float duration,
                   std::type_identity_t<std::function<void(T)>> onValue) {
  auto value = std::make_shared<T>(from);
  return Tweening::To<T>([value] { return *value; },
                         [value, onValue = std::move(onValue)](T v) {
                           *value = v;
                           if (onValue) onValue(v);
                         },
                         to, duration);
}

template <detail::TweenNumber T>
Tweener<T> DOCount(T from, std::type_identity_t<T> to, float duration,
                   std::type_identity_t<std::function<std::string(T)>> format,
                   std::function<void(const std::string&)> write) {
  struct State {
    std::optional<std::string> last;
  };
  auto state = std::make_shared<State>();
  return DOCount<T>(from, to, duration, [state, format = std::move(format), write = std::move(write)](T v) {
    std::string text = format(v);
    if (state->last && *state->last == text) return;
    state->last = text;
    if (write) write(text);
  });
}

}  // namespace platform
