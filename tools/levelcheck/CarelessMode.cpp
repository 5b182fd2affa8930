/*
 * Plays the chosen levels with the careless players, prints a report for each and writes JSON and
 * Markdown files when asked. The headless environment must be ready before levels are looked up or
 * played. Levels that cannot be read or started are counted and the rest still run. The exit
 * status is 2 when something could not be set up, played or written, otherwise 1 when a level that
 * must betray was won on a first life, and 0 when none was.
 */
#include "tools/levelcheck/CarelessMode.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "tools/LevelFiles.h"
#include "tools/careless/CarelessReport.h"
#include "tools/levelplay/HeadlessEnvironment.h"
#include "tools/levelplay/SolutionPlay.h"

namespace grindleby::tools {
namespace {

namespace fs = std::filesystem;

// The whole Levels folder is used only when neither numbers nor files are given, so naming one
// file plays just that file. Numbered levels come first, then files, and each failure adds one to
// `unreadable`.
std::vector<LevelSource> LevelsToPlay(const CarelessOptions& options, int& unreadable) {
  std::vector<int> numbers = options.levels;
  if (numbers.empty() && options.files.empty()) {
    for (const LevelFile& level : FindLevelFiles(engine::Resources::Root() / "Levels")) numbers.push_back(level.number);
  }
  std::vector<LevelSource> levels;
  for (const int number : numbers) {
    if (std::optional<LevelSource> level = LevelSource::Numbered(number)) {
      levels.push_back(std::move(*level));
    } else {
      ++unreadable;
    }
  }
  for (const fs::path& file : options.files) {
    if (std::optional<LevelSource> level = LevelSource::FromFile(file)) {
      levels.push_back(std::move(*level));
    } else {
      ++unreadable;
    }
  }
  return levels;
}

// The solution of every numbered level that has one.
std::map<int, SolutionResult> PlaySolutions(const std::vector<LevelSource>& levels) {
  std::map<int, SolutionResult> solutions;
  for (const LevelSource& level : levels) {
    // The replay is found by number alone, so a level numbered 0 or with `document` set is passed
    // over.
    if (level.number == 0 || level.document) continue;
    const fs::path replay =
        engine::Resources::Root() / "Levels" / "Solutions" / ("Level_" + std::to_string(level.number) + ".replay");
    if (fs::exists(replay)) solutions[level.number] = PlaySolution(level, replay);
  }
  return solutions;
}

// The error lines the game logs while a level is played: counted and one quoted, not printed
// one by one (some levels log a line on every action of a mover).
class ErrorTally {
 public:
  // The sink keeps a pointer to this object, which is why copying is deleted and the destructor
  // removes the sink.
  ErrorTally() {
    sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
      if (level != engine::LogLevel::Error) return;
      // Copies the start of the first error, at most 160 characters; later ones only raise the
      // count.
      if (count_++ == 0) first_ = std::string(line.substr(0, kQuoteLength));
    });
    engine::Log::SetConsoleEnabled(false);
  }
  // Switches the console on whatever its state was before, so tallies must not be nested: the
  // inner one would end the outer one's silence.
  ~ErrorTally() {
    engine::Log::SetConsoleEnabled(true);
    engine::Log::RemoveSink(sink_);
  }
  ErrorTally(const ErrorTally&) = delete;
  ErrorTally& operator=(const ErrorTally&) = delete;

  void Print(std::ostream& out, const std::string& level) const {
    if (count_ > 0) out << level << ": the game logged " << count_ << " error line(s) while it was played, the first: " << first_ << "\n";
  }

 private:
  static constexpr size_t kQuoteLength = 160;
  int sink_ = 0;
  int count_ = 0;
  std::string first_;
};

// Writes `text` to `file` through a temporary file renamed over it, so a failed write loses nothing.
bool WriteWhole(const fs::path& file, const std::string& text) {
  // Lies beside the target, since a rename cannot cross file systems.
  const fs::path temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << text;
    // Flushing brings a late write error, such as a full disk, to light before the rename. The
    // block then closes the stream, so the old file is replaced only by a finished one.
    if (!out.flush()) {
      std::cerr << "levelcheck: cannot write " << temporary.string() << "\n";
      return false;
    }
  }
  std::error_code error;
  fs::rename(temporary, file, error);
  if (error) {
    std::cerr << "levelcheck: cannot replace " << file.string() << ": " << error.message() << "\n";
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

// A file that does not exist counts as empty text, so the section is appended to nothing and a new
// file is made.
bool WriteMarkdown(const fs::path& file, const std::string& section) {
  std::string text;
  if (fs::exists(file)) {
    std::ifstream in(file);
    std::ostringstream whole;
    whole << in.rdbuf();
    if (!in.good() && !in.eof()) {
      std::cerr << "levelcheck: cannot read " << file.string() << "\n";
      return false;
    }
    text = whole.str();
  }
  const std::optional<std::string> replaced = ReplaceCarelessSection(text, section);
  if (!replaced) {
    std::cerr << "levelcheck: " << file.string()
              << ": the careless players' section has one marker without the other; the file is left as it was\n";
    return false;
  }
  return WriteWhole(file, *replaced);
}

}  // namespace

int RunCarelessMode(const CarelessOptions& options) {
  HeadlessEnvironment environment("levelcheck");
  if (!environment.Ready()) return 2;
  int unreadable = 0;
  const std::vector<LevelSource> levels = LevelsToPlay(options, unreadable);
  if (levels.empty()) {
    std::cerr << "levelcheck: no level to play\n";
    return 2;
  }

  std::vector<CarelessLevel> results;
  std::vector<std::string> betrayed;
  for (const LevelSource& level : levels) {
    {
      // The tally covers only the play; its scope ends before the level's report, with console
      // logging on again.
      ErrorTally errors;
      results.push_back(PlayCarelessLevel(level, options.limits));
      errors.Print(std::cout, level.name);
    }
    PrintCarelessLevel(std::cout, results.back(), options.limits);
    std::cout.flush();
    if (MustBetray(results.back()) && !FirstLifeWinners(results.back()).empty()) betrayed.push_back(level.name);
    // A level that was read but did not build joins those that could not be read, so both lead to
    // status 2.
    if (!results.back().started) ++unreadable;
  }

  bool written = true;
  if (options.json) {
    written = WriteWhole(*options.json, CarelessJson(results, options.limits).dump(1) + "\n") && written;
  }
  if (options.markdown) {
    // Solutions are played only for the Markdown section, the one output that uses them.
    std::map<int, SolutionResult> solutions;
    {
      ErrorTally errors;
      solutions = PlaySolutions(levels);
      errors.Print(std::cout, "the solutions");
    }
    // The write stands left of `&&`, so it is tried even when the JSON file failed, and that
    // failure is still kept.
    written = WriteMarkdown(*options.markdown, CarelessMarkdown(results, options.limits, solutions)) && written;
  }

  // The players are built again just to be counted: 7 patterns for each of 2 directions and 2
  // random ones for each of 3 seeds make 20.
  std::cout << "levelcheck --careless: " << results.size() << " level(s), " << MakeCarelessPlayers().size()
            << " careless player(s); ";
  if (betrayed.empty()) {
    std::cout << "none won on the first life where a level must betray";
  } else {
    std::cout << "won on the first life:";
    for (const std::string& name : betrayed) std::cout << " " << name;
  }
  if (unreadable > 0) std::cout << "; " << unreadable << " level(s) could not be played";
  std::cout << "\n";
  // Checked first, so a run with both an unplayable level and a first-life win returns 2, not 1.
  if (!written || unreadable > 0) return 2;
  return betrayed.empty() ? 0 : 1;
}

}  // namespace grindleby::tools
