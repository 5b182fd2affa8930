#pragma once

#include <cassert>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A safe reference to an engine object: it reads as empty once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* target) : ptr_(target), id_(target ? target->GetObjectId() : ObjectId{}) {}  // NOLINT
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT

  T* Get() const { return (ptr_ != nullptr && Object::IsAlive(id_)) ? ptr_ : nullptr; }
  T* operator->() const {
    T* target = Get();
    assert(target != nullptr && "dereferencing an empty Ref");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  // True when the reference was set and its target has since been destroyed.
  bool IsDangling() const { return ptr_ != nullptr && !Object::IsAlive(id_); }
  ObjectId Id() const { return id_; }
  void Reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  ObjectId id_;
};

}  // namespace engine
