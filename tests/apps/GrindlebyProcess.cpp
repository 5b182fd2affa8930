/*
 * Runs other programs through the shell and hands back their exit code and output, and gives tests
 * scratch folders and file readers. The game runners only add a prefix or the executable and pass
 * on to one function, which quotes the words, reads the pipe to its end and then collects the
 * status.
 */
#include "tests/apps/GrindlebyProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace grindleby::testing {
namespace {

// Wraps a word in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

}  // namespace

ProcessResult RunGrindleby(const std::vector<std::string>& arguments) {
  return RunGrindlebyUnder("env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", arguments);
}

bool CommandExists(const std::string& name) {
  return std::system(("command -v " + Quote(name) + " > /dev/null 2>&1").c_str()) == 0;
}

ProcessResult RunGrindlebyUnder(const std::string& prefix, const std::vector<std::string>& arguments) {
  return RunProgramUnder(prefix, GRINDLEBY_EXE, arguments);
}

ProcessResult RunProgramUnder(const std::string& prefix, const std::string& executable,
                              const std::vector<std::string>& arguments) {
  std::string command = prefix + " " + Quote(executable);
  for (const auto& a : arguments) command += " " + Quote(a);
  command += " 2>&1";
  ProcessResult result;
  FILE* pipe = popen(command.c_str(), "r");
  // No process was started, so the exit code stays -1 and the output empty.
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  int status = pclose(pipe);
  // Death by a signal is folded into the exit code: signal 11 gives 139.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

TemporaryFolder::TemporaryFolder() {
  // The process id separates test programs running side by side; the counter separates folders
  // within one.
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("grindleby-app-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace grindleby::testing
