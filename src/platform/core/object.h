#pragma once
// Base of everything in the scene, and the generation-checked handle to it.
//
// Objects are owned by the scene tree. Everyone else holds a Ref<T>: a slot index plus the slot's
// generation. Destroying an object bumps the generation, so every Ref to it reads as absent from then
// on, also after the slot (or the memory) is reused by a new object. Instance ids are never reused
// within a process.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace platform {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return instanceId_; }
  // False once the object was destroyed (its handles read as absent), even before its memory goes.
  bool IsAlive() const { return slot_ != 0; }

  std::uint32_t HandleSlot() const { return slot_; }
  std::uint32_t HandleGeneration() const { return generation_; }

 protected:
  // Makes every handle to this object read as absent. Called once, by the scene, on destruction.
  void ReleaseHandle();
  friend class ObjectTable;

 private:
  int instanceId_;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

namespace detail {
struct ObjectSlot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
  std::uint32_t nextFree = 0;
};
// The handle table as the inline lookup reads it: handles are resolved on every frame's hot paths.
// Empty until the first object is made.
struct ObjectSlots {
  const ObjectSlot* data = nullptr;
  std::size_t size = 0;
};
inline ObjectSlots gObjectSlots;
}  // namespace detail

class ObjectTable {
 public:
  static Object* Resolve(std::uint32_t slot, std::uint32_t generation) {
    const detail::ObjectSlots& t = detail::gObjectSlots;
    if (slot == 0 || slot >= t.size) return nullptr;
    const detail::ObjectSlot& s = t.data[slot];
    return s.generation == generation ? s.object : nullptr;
  }
  static std::size_t LiveCount();
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) {             // NOLINT: a handle is made from any live object pointer
    if (p && static_cast<const Object*>(p)->IsAlive()) {
      slot_ = p->HandleSlot();
      generation_ = p->HandleGeneration();
    }
  }
  Ref(T& p) : Ref(&p) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  T* Get() const {
    Object* o = ObjectTable::Resolve(slot_, generation_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsSet() const { return slot_ != 0; }
  void Reset() { slot_ = generation_ = 0; }

  // Two handles are equal when they name the same live object, or are both absent.
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const Object*>(Get()) == static_cast<const Object*>(o.Get());
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }

  std::uint32_t Slot() const { return slot_; }
  std::uint32_t Generation() const { return generation_; }

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.Get()));
}

}  // namespace platform
