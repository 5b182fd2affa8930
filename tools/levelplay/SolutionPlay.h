#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "tools/levelplay/LevelPlay.h"

namespace grindleby::tools {

// A solution gets this long after its last input to reach the goal.
constexpr int64_t kFramesAfterLastInput = 300;

// What playing a level's solution replay came to.
struct SolutionResult {
  bool readable = false;              // the replay loaded (a bad one has logged why)
  std::optional<int64_t> goalFrame;   // the frame the goal was reached on, if before any death
  std::optional<int64_t> deathFrame;  // the first death, if any
};

// Plays `replay` on `level` headless, in this process, until the goal, the first death or
// kFramesAfterLastInput frames past its last input.
SolutionResult PlaySolution(const LevelSource& level, const std::filesystem::path& replay);

}  // namespace grindleby::tools
