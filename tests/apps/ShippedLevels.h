#pragma once

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace grindleby::testing {

// The numbers of the Level_N.json files in `folder` from `first` on, in order.
inline std::vector<int> LevelNumbersIn(const std::filesystem::path& folder, int first = 1) {
  std::vector<int> numbers;
  const std::regex name(R"(Level_(\d+)\.json)");
  std::error_code error;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
    std::smatch match;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, match, name) && std::stoi(match[1]) >= first) numbers.push_back(std::stoi(match[1]));
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

}  // namespace grindleby::testing
