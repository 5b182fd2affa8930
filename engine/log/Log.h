#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Plain-text log lines to the console and to an optional log file. Messages carry their
// own bracketed tags ("[AdManager] ..."). Never log a password, token or key.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Appends every line to `file` from now on; returns false (and logs why) when it cannot.
  static bool OpenFile(const std::filesystem::path& file);
  static void CloseFile();
  static void SetConsoleEnabled(bool enabled);
  // Sinks see every line; used by tools and tests. Returns a handle for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int handle);

  static const char* LevelName(LogLevel level);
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
