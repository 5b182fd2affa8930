#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace grindleby::testing {

// The game run as a new user would run it: a separate process in its own data folder.
struct ProcessResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

ProcessResult RunGrindleby(const std::vector<std::string>& arguments);
// The same with an environment and launcher prefix, e.g. "xvfb-run -a env SDL_VIDEODRIVER=x11".
ProcessResult RunGrindlebyUnder(const std::string& prefix, const std::vector<std::string>& arguments);
// Any program under a prefix; what the two above and the content tools' tests use.
ProcessResult RunProgramUnder(const std::string& prefix, const std::string& executable,
                              const std::vector<std::string>& arguments);
bool CommandExists(const std::string& name);

// A fresh, empty folder under the system's temporary folder, removed when the object goes.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& file);
std::vector<std::string> ReadLines(const std::filesystem::path& file);

}  // namespace grindleby::testing
