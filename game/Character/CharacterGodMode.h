#pragma once

namespace Scarrow {

// Whether god mode is on, as the character's jump reads it. The character manager owns the
// switch (its IsGodMode) and sets it here whenever it changes; off at start.
class CharacterGodMode {
 public:
  static bool IsOn() { return _isOn; }
  static void Set(bool isOn) { _isOn = isOn; }

 private:
  static inline bool _isOn = false;
};

}  // namespace Scarrow
