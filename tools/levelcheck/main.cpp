// levelcheck [--assets DIR] [LEVEL.json ...]: checks the given level files, or every
// assets/Levels/Level_*.json; prints one line per fault and exits 1 when there is any.
// levelcheck --careless [...]: plays the levels with careless players (see Usage()).
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "tools/LevelFiles.h"
#include "tools/levelcheck/CarelessMode.h"
#include "tools/levelcheck/LevelCheck.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: levelcheck [--assets DIR] [LEVEL.json ...]\n"
    "       levelcheck --careless [--assets DIR] [--levels LIST] [--first-life] [--seconds S]\n"
    "                  [--json FILE] [--markdown FILE] [LEVEL.json ...]\n"
    "  --careless       play each level headless with careless players; exit 1 when one wins a\n"
    "                   level from 4 on (or a given file) on its first life\n"
    "  --levels LIST    the game's levels to play, e.g. 4-41 or 1-3,9 (default: all)\n"
    "  --first-life     stop each player at its first death (the quick check)\n"
    "  --seconds S      play each player this long, retries included (default 25)\n"
    "  --json FILE      write every run, with each death's place and trap, to FILE\n"
    "  --markdown FILE  put the careless players' section (with the solutions' lengths) into FILE\n";

// Returns the exit code for a bad command line, so that callers can write "return Usage(...)".
// Code 2 keeps it apart from 1, which means that the levels were checked and have faults.
int Usage(const std::string& problem) {
  std::cerr << "levelcheck: " << problem << "\n" << kUsage;
  return 2;
}

// Takes the list by value because it fills it when no file was named; naming even one file turns
// off the search of the levels folder.
int CheckFiles(std::vector<fs::path> files) {
  if (files.empty()) {
    const fs::path levels = engine::Resources::Root() / "Levels";
    for (const grindleby::tools::LevelFile& level : grindleby::tools::FindLevelFiles(levels)) files.push_back(level.path);
    if (files.empty()) {
      std::cerr << "levelcheck: no Level_N.json in " << levels.string() << "\n";
      return 2;
    }
  }
  // Counts messages, not files: one level with three faults adds three.
  int faults = 0;
  for (const fs::path& file : files) {
    for (const std::string& fault : grindleby::tools::CheckLevelFile(file)) {
      std::cout << fault << "\n";
      ++faults;
    }
  }
  std::cout << "levelcheck: " << files.size() << " level(s), " << faults << " fault(s)\n";
  return faults == 0 ? 0 : 1;
}

}  // namespace

// Reads the arguments once from left to right and picks the mode only afterwards, so --careless
// may stand before or after the options that depend on it. Files pile up, while a repeated
// single-value option keeps its last value.
int main(int argc, char** argv) {
  bool careless = false;
  grindleby::tools::CarelessOptions options;
  std::vector<std::string> carelessOnly;  // options that mean nothing without --careless
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but comes last matches none of the branches below and ends at
    // the "missing value" message.
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--assets" && hasValue) {
      engine::Resources::SetRoot(argv[++i]);
    } else if (arg == "--careless") {
      careless = true;
    } else if (arg == "--first-life") {
      options.limits.firstLifeOnly = true;
      carelessOnly.push_back(arg);
    } else if (arg == "--levels" && hasValue) {
      const auto levels = grindleby::tools::ParseLevelList(argv[++i]);
      // The index has already moved on, so argv[i] is the rejected value; the message quotes at
      // most 40 characters of it.
      if (!levels) return Usage("--levels takes numbers and ranges such as 4-41 or 1-3,9, not \"" + std::string(argv[i]).substr(0, 40) + "\"");
      options.levels = *levels;
      carelessOnly.push_back(arg);
    } else if (arg == "--seconds" && hasValue) {
      const std::optional<int64_t> frames = grindleby::tools::ParseBudgetSeconds(argv[++i]);
      if (!frames) return Usage("--seconds takes a whole number from 1 to 600, not \"" + std::string(argv[i]).substr(0, 40) + "\"");
      // The limit is kept in frames, so the seconds are converted before they are stored.
      options.limits.frames = *frames;
      carelessOnly.push_back(arg);
    } else if (arg == "--json" && hasValue) {
      options.json = argv[++i];
      carelessOnly.push_back(arg);
    } else if (arg == "--markdown" && hasValue) {
      options.markdown = argv[++i];
      carelessOnly.push_back(arg);
    } else if (arg.rfind("--", 0) == 0) {
      return Usage("unknown option or missing value: " + arg.substr(0, 40));
    } else {
      // Whatever doesn't begin with two dashes lands here, so even "-x" is taken as a file name.
      options.files.emplace_back(arg);
    }
  }
  if (careless) return grindleby::tools::RunCarelessMode(options);
  // Can only be decided after the loop, once it is certain that --careless was nowhere on the
  // line. --assets is not collected, as it also serves the plain check.
  if (!carelessOnly.empty()) return Usage(carelessOnly.front() + " needs --careless");
  return CheckFiles(options.files);
}
