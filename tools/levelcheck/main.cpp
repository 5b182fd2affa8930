// levelcheck [--assets DIR] [LEVEL.json ...]: checks the given level files, or every
// assets/Levels/Level_*.json; prints one line per fault and exits 1 when there is any.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "tools/LevelFiles.h"
#include "tools/levelcheck/LevelCheck.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--assets" && i + 1 < argc) {
      engine::Resources::SetRoot(argv[++i]);
    } else if (arg == "--help" || arg == "-h") {
      std::cout << "usage: levelcheck [--assets DIR] [LEVEL.json ...]\n";
      return 0;
    } else {
      files.emplace_back(arg);
    }
  }
  if (files.empty()) {
    const fs::path levels = engine::Resources::Root() / "Levels";
    for (const grindleby::tools::LevelFile& level : grindleby::tools::FindLevelFiles(levels)) files.push_back(level.path);
    if (files.empty()) {
      std::cerr << "levelcheck: no Level_N.json in " << levels.string() << "\n";
      return 2;
    }
  }
  int faults = 0;
  for (const fs::path& file : files) {
    for (const std::string& fault : grindleby::tools::CheckLevelFile(file)) {
      std::cout << fault << "\n";
      ++faults;
    }
  }
  std::cout << "levelcheck: " << files.size() << " level(s), " << faults << " fault(s)\n";
  return faults == 0 ? 0 : 1;
}
