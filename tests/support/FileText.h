#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace grindleby::test {

// The whole text of a file; empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace grindleby::test
