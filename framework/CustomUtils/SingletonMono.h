#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "framework/CustomUtils/TypeName.h"

namespace CustomUtils {

// Base of a scene component that must exist once. The first instance becomes Instance();
// a second one logs an error and destroys its own object. Subclasses put their own
// "when created" work in OnAwake, which runs only for the instance that stays.
template <class T>
class SingletonMono : public engine::Component {
 public:
  static T* Instance() { return instance_.Get(); }

  void Awake() final {
    if (T* existing = instance_.Get(); existing != nullptr && existing != this) {
      engine::Log::Error("[SingletonMono<" + TypeName<T>() + ">] Creating new Instance but " +
                         existing->gameObject()->name() + " existed, destroying: " + gameObject()->name());
      duplicate_ = true;
      engine::Destroy(gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    OnAwake();
  }

 protected:
  virtual void OnAwake() {}
  // True on a second instance that is about to go; its other hooks should do nothing.
  bool IsDuplicate() const { return duplicate_; }

 private:
  static inline engine::Ref<T> instance_;
  bool duplicate_ = false;
};

}  // namespace CustomUtils
