/*
 * Turns the command line into an exit status: a parse error goes to stderr and gives 2, help and
 * version print to stdout and give 0, otherwise RunGame supplies it.
 */
#include <cstdio>
#include <string>

#include "apps/grindleby/GameRunner.h"
#include "apps/grindleby/LaunchOptions.h"
#include "apps/grindleby/RunBanner.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = grindleby::ParseLaunchOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "grindleby: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(grindleby::UsageText().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("%s\n", grindleby::VersionText().c_str());
    return 0;
  }
  return grindleby::RunGame(*options);
}
