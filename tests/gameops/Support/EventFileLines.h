#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace gameops_test {

// The records of a JSON-lines event file, in order; a line that is not JSON fails the test.
inline std::vector<nlohmann::json> EventFileLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> records;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
    if (record.is_discarded()) {
      ADD_FAILURE() << file << " holds a line that is not JSON: " << line;
      continue;
    }
    records.push_back(std::move(record));
  }
  return records;
}

// The "name" of each record from index `from` on whose "kind" is `kind`.
inline std::vector<std::string> NamesOfKind(const std::vector<nlohmann::json>& records, const std::string& kind,
                                            std::size_t from = 0) {
  std::vector<std::string> names;
  for (std::size_t i = from; i < records.size(); ++i) {
    if (records[i].value("kind", "") == kind) names.push_back(records[i].value("name", ""));
  }
  return names;
}

}  // namespace gameops_test
