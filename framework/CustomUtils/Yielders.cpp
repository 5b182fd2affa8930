/*
 * Builds each wait object on first request and hands out references to it from then on.
 */
#include "framework/CustomUtils/Yielders.h"

#include <map>
#include <memory>

namespace CustomUtils {

const engine::WaitForSeconds& Yielders::Get(float seconds) {
  // Entries are never removed, so a returned reference stays valid while the map grows.
  static std::map<float, std::unique_ptr<engine::WaitForSeconds>> cache;
  auto& slot = cache[seconds];
  if (!slot) slot = std::make_unique<engine::WaitForSeconds>(seconds);
  return *slot;
}

const engine::WaitForEndOfFrame& Yielders::EndOfFrame() {
  static const engine::WaitForEndOfFrame wait;
  return wait;
}

const engine::WaitForFixedUpdate& Yielders::FixedUpdate() {
  static const engine::WaitForFixedUpdate wait;
  return wait;
}

}  // namespace CustomUtils
