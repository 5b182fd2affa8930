#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/careless/CarelessRun.h"

namespace grindleby::tools {

// What `levelcheck --careless` was asked for.
struct CarelessOptions {
  std::vector<int> levels;                     // by number; empty with no files: every level
  std::vector<std::filesystem::path> files;    // level documents from anywhere
  CarelessLimits limits;
  std::optional<std::filesystem::path> json;      // every run, deaths included
  std::optional<std::filesystem::path> markdown;  // the levels document to put the section in
};

// Plays every asked-for level with every careless player and prints the report. Exits 1 when
// a level that must betray (4 on, or a file) is won on a first life, 2 when nothing could be played.
int RunCarelessMode(const CarelessOptions& options);

}  // namespace grindleby::tools
