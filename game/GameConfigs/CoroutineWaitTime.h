#pragma once

#include "engine/coroutine/Waits.h"

namespace Scarrow {

// Shared waits, made once.
struct CoroutineWaitTime {
  static const engine::WaitForSeconds& OnePointFiveSecond();
  static const engine::WaitForSeconds& OneSecond();
  static const engine::WaitForSeconds& HalfSecond();
};

}  // namespace Scarrow
