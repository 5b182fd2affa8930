#include "tests/apps/ToolProcess.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace grindleby::testing {
namespace {

std::string Quote(const std::string& s) {
  std::string quoted = "'";
  for (char c : s) quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

ProcessResult RunTool(const std::string& executable, const std::vector<std::string>& arguments) {
  std::string command = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + Quote(executable);
  for (const auto& a : arguments) command += " " + Quote(a);
  command += " 2>&1";
  ProcessResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace grindleby::testing
