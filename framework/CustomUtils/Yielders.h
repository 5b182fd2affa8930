#pragma once

#include "engine/coroutine/Waits.h"

namespace CustomUtils {

// Shared wait objects for timed sequences, so the same delay never allocates twice.
class Yielders {
 public:
  // The cached wait for exactly `seconds`, created on first request.
  static const engine::WaitForSeconds& Get(float seconds);
  static const engine::WaitForEndOfFrame& EndOfFrame();
  static const engine::WaitForFixedUpdate& FixedUpdate();
};

}  // namespace CustomUtils
