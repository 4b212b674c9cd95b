#pragma once
// A small list with add and remove operators:
//   std::optional<ListenerList<Image*>> images;   // absent at first
//   images = images + a;                          // makes the list when absent
//   images = *images + b;
//   images = *images - a;                         // first equal item, if any
#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace frame {

template <class T>
class ListenerList {
 public:
  ListenerList() = default;
  // An item converts to a list holding only that item.
  ListenerList(T item) { list_.push_back(std::move(item)); }  // NOLINT

  std::vector<T>& List() { return list_; }
  const std::vector<T>& List() const { return list_; }

  friend ListenerList operator+(ListenerList list, std::type_identity_t<T> item) {
    list.list_.push_back(std::move(item));
    return list;
  }
  friend ListenerList operator+(const std::optional<ListenerList>& list, std::type_identity_t<T> item) {
    ListenerList out = list ? *list : ListenerList();
    out.list_.push_back(std::move(item));
    return out;
  }
  friend ListenerList operator-(ListenerList list, const std::type_identity_t<T>& item) {
    auto it = std::find(list.list_.begin(), list.list_.end(), item);
    if (it != list.list_.end()) list.list_.erase(it);
    return list;
  }

 private:
  std::vector<T> list_;
};

}  // namespace frame
