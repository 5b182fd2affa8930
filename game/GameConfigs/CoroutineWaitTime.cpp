/*
 * Each accessor asks Yielders for its wait by length in seconds on every call and passes the
 * reference on, keeping nothing here.
 */
#include "game/GameConfigs/CoroutineWaitTime.h"

#include "framework/CustomUtils/Yielders.h"

namespace Scarrow {

const engine::WaitForSeconds& CoroutineWaitTime::OnePointFiveSecond() { return CustomUtils::Yielders::Get(1.5f); }
const engine::WaitForSeconds& CoroutineWaitTime::OneSecond() { return CustomUtils::Yielders::Get(1.0f); }
const engine::WaitForSeconds& CoroutineWaitTime::HalfSecond() { return CustomUtils::Yielders::Get(0.5f); }

}  // namespace Scarrow
