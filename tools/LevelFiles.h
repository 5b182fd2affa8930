#pragma once

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace grindleby::tools {

// A level file and its number ("Levels/Level_12.json" → 12).
struct LevelFile {
  int number = 0;
  std::filesystem::path path;
};

// Every Level_N.json in `folder`, in level order (Level_2 before Level_10).
inline std::vector<LevelFile> FindLevelFiles(const std::filesystem::path& folder) {
  std::vector<LevelFile> levels;
  const std::regex name(R"(Level_(\d+)\.json)");
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::smatch match;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, match, name)) levels.push_back({std::stoi(match[1]), entry.path()});
  }
  std::sort(levels.begin(), levels.end(), [](const LevelFile& a, const LevelFile& b) { return a.number < b.number; });
  return levels;
}

}  // namespace grindleby::tools
