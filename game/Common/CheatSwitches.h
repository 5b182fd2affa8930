#pragma once

namespace Scarrow {

// The debug menu's switches that gameplay reads. The debug menu sets them; until it exists
// they keep these defaults (advertisements on, traps not highlighted).
struct CheatSwitches {
  static inline bool IsAdOn = true;
  static inline bool IsShowTraps = false;
};

}  // namespace Scarrow
