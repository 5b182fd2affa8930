// Installs the crash reporter in FOLDER and then dies of SIGNAL (raised, or by abort() for
// "abort"); CrashReporterTest reads the report it leaves.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "gameops/sdk/crash/CrashReporter.h"

namespace {

// A few frames of our own, so the stack in the report has something to show.
[[gnu::noinline]] void Die(const std::string& how) {
  if (how == "abort") std::abort();
  raise(std::stoi(how));
}

[[gnu::noinline]] void CrashAfterInstalling(const char* folder, const std::string& how) {
  if (!Plenth::GameOps::Sdk::CrashReporter::Install(folder)) std::exit(3);
  Die(how);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FOLDER SIGNAL|abort\n", argv[0]);
    return 64;
  }
  engine::Log::SetConsoleEnabled(false);
  CrashAfterInstalling(argv[1], argv[2]);
  return 4;  // still alive: the signal did not end the process
}
