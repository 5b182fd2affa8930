#pragma once

#include <filesystem>
#include <map>
#include <vector>

namespace grindleby::tools {

// Where a character died, in world units.
struct DeathPlace {
  float x = 0.0f;
  float y = 0.0f;
};

// Adds to `deaths` (by level number) every "death" event with a level, x and y in an event
// stream written by `grindleby --events FILE`. Lines that are not JSON, and deaths without a
// place (written before deaths carried one), are skipped with one log line per file saying
// how many and where the first was. False (one log line) when the file cannot be read.
bool ReadDeathEvents(const std::filesystem::path& file, std::map<int, std::vector<DeathPlace>>& deaths);

}  // namespace grindleby::tools
