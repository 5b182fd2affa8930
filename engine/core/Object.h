#pragma once

#include "engine/core/ObjectId.h"

namespace engine {

// Base of everything a safe reference (Ref<T>) can point at: game objects and components.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId GetObjectId() const { return id_; }

  // True while `id` names a live object.
  static bool IsAlive(ObjectId id);
  // The live object named by `id`, or nullptr.
  static Object* Find(ObjectId id);
  // Number of live objects; for leak checks in tests.
  static int LiveCount();

 private:
  ObjectId id_;
};

}  // namespace engine
