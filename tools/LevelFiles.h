/*
 * Finds numbered level files in a folder and reads level lists typed as text. The two functions
 * are independent, and both return their results in ascending order. A folder that cannot be
 * opened gives an empty result, while a bad list gives nullopt.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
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
  // With the error code, a missing folder makes an empty range instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::smatch match;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, match, name)) levels.push_back({std::stoi(match[1]), entry.path()});
  }
  std::sort(levels.begin(), levels.end(), [](const LevelFile& a, const LevelFile& b) { return a.number < b.number; });
  return levels;
}

// "4-41", "7", "1-3,9": level numbers (1 to 9999), in order, without repeats; nullopt when malformed.
inline std::optional<std::vector<int>> ParseLevelList(const std::string& text) {
  const std::regex item(R"((\d{1,4})(?:-(\d{1,4}))?)");
  // The set sorts and drops repeats: "1-3,2" gives 1, 2, 3.
  std::set<int> numbers;
  std::stringstream items(text);
  std::string part;
  while (std::getline(items, part, ',')) {
    std::smatch match;
    // One bad item rejects the whole list, as in "1,,3" or "1, 3" with its space.
    if (!std::regex_match(part, match, item)) return std::nullopt;
    const int first = std::stoi(match[1]);
    const int last = match[2].matched ? std::stoi(match[2]) : first;
    if (first < 1 || last < first) return std::nullopt;
    for (int n = first; n <= last; ++n) numbers.insert(n);
  }
  // Empty text has no items and gets here without failing the checks above.
  if (numbers.empty()) return std::nullopt;
  return std::vector<int>(numbers.begin(), numbers.end());
}

}  // namespace grindleby::tools
