#pragma once

#include "engine/log/Log.h"
#include "framework/CustomUtils/TypeName.h"

namespace CustomUtils {

// Single-instance base for plain objects: the first one constructed becomes Instance();
// later ones log and leave it unchanged. The instance clears itself when destroyed.
template <class T>
class Singleton {
 public:
  static T* Instance() { return instance_; }

 protected:
  Singleton() {
    if (instance_ != nullptr) {
      engine::Log::Error("[Singleton] Instance (" + TypeName<T>() + ") existed!");
      return;
    }
    instance_ = static_cast<T*>(this);
  }
  ~Singleton() {
    if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
  }
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace CustomUtils
