#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Plain-text log lines to the console and to an optional log file, each line stamped with the
// time (UTC, milliseconds) and its level. Messages carry their own bracketed tags
// ("[AdManager] ..."). Never log a password, token or key.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Appends every line to `file` from now on; returns false (and logs why) when it cannot.
  static bool OpenFile(const std::filesystem::path& file);
  // Starts a fresh `file` for this run, keeping the last run's as `file`.1 and dropping older
  // ones, so the log never grows without end. Lines go only to memory until ReleaseFile, so
  // that the run's first line can come first. False (and logged) when it cannot be opened.
  static bool StartRunFile(const std::filesystem::path& file);
  // Writes `firstLine`, stamped with the time the file was started, at the top of the file
  // StartRunFile opened, then the lines held since.
  static void ReleaseFile(std::string_view firstLine);
  static void CloseFile();
  static void SetConsoleEnabled(bool enabled);
  // Sinks see every line; used by tools and tests. Returns a handle for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int handle);

  static const char* LevelName(LogLevel level);
  // "2026-12-25T08:50:09.123Z" for a time in milliseconds since 1970.
  static std::string TimeStamp(int64_t unixMilliseconds);
};

// Collects the lines logged during its lifetime; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  // Number of captured lines containing `fragment`.
  int Count(std::string_view fragment) const;
  bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  int handle_ = 0;
};

}  // namespace engine
