/*
 * Gives each new object an instance id and a slot in one process-wide table, and takes the slot
 * back on release. Freed slots form a list through nextFree that ends at 0 and is reused last
 * freed first. gObjectSlots mirrors the vector's pointer and size, so it must be refreshed
 * whenever the vector grows.
 */
#include "platform/core/object.h"

#include <vector>

namespace platform {
namespace {

using Slot = detail::ObjectSlot;

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the absent handle
  std::uint32_t freeHead = 0;
  std::size_t live = 0;
  int nextInstanceId = 1;
};

// Never destroyed: objects held by other statics (cached templates) release their handles at exit.
Table& T() {
  static auto* t = [] {
    auto* table = new Table();
    detail::gObjectSlots = {table->slots.data(), table->slots.size()};
    return table;
  }();
  return *t;
}

}  // namespace

Object::Object() : instanceId_(T().nextInstanceId++) {
  Table& t = T();
  std::uint32_t s;
  if (t.freeHead != 0) {
    s = t.freeHead;
    t.freeHead = t.slots[s].nextFree;
  } else {
    s = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
    detail::gObjectSlots = {t.slots.data(), t.slots.size()};
  }
  t.slots[s].object = this;
  slot_ = s;
  generation_ = t.slots[s].generation;
  ++t.live;
}

Object::~Object() {
  ReleaseHandle();
}

void Object::ReleaseHandle() {
  // The destructor also calls this, so a release that already happened must do nothing.
  if (slot_ == 0) return;
  Table& t = T();
  Slot& s = t.slots[slot_];
  s.object = nullptr;
  ++s.generation;
  s.nextFree = t.freeHead;
  t.freeHead = slot_;
  slot_ = 0;
  --t.live;
}

std::size_t ObjectTable::LiveCount() {
  return T().live;
}

}  // namespace platform
