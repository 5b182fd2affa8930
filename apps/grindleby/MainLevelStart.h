#pragma once

namespace grindleby {

// --main-level, until the main menu's play button exists: makes `level` the player's level,
// builds it with the character, opens the HUD and gives the character control. False (with a
// log line) when the main scene's modules are missing or the level is not built.
bool StartMainLevel(int level);

}  // namespace grindleby
