#pragma once

#include <filesystem>

namespace Plenth::GameOps::Sdk {

// Writes a short report into the data folder when the game dies of a fatal signal (SIGSEGV,
// SIGABRT, SIGFPE, SIGILL, SIGBUS): the signal, the build and the stack. The handler does only
// async-signal-safe work into a path built beforehand, then hands the signal on to whoever
// handled it before (the default action, or a sanitizer's own reporter), so the process still
// dies of it. The next start logs one line that a report was found and moves it aside, so each
// report is told once.
class CrashReporter {
 public:
  static constexpr const char* kReportFileName = "crash-report.txt";
  // Where a report goes once it has been told; the one before it is replaced.
  static constexpr const char* kToldFileName = "crash-report.last.txt";
  static constexpr const char* kTag = "[Crash]";

  // Tells of a report the last run left in `dataFolder`, then installs the handlers. False
  // (logged) when the folder's path is too long to keep for the handler; installing again
  // moves the reports to the new folder.
  static bool Install(const std::filesystem::path& dataFolder);
  // A report left in `dataFolder`: one log line, and the file moved to kToldFileName. Returns
  // where it went, or an empty path when there was none.
  static std::filesystem::path TellPreviousReport(const std::filesystem::path& dataFolder);
  // Puts back the handlers that were there before Install.
  static void Uninstall();
  static bool IsInstalled();
};

}  // namespace Plenth::GameOps::Sdk
