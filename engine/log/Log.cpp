/*
 * Sends log messages to the console, an optional file and registered sinks, with all settings kept
 * in one process-wide LogState. Console and file lines carry a time stamp and a level, while sinks
 * get the bare message and its level. After StartRunFile, lines meant for the file gather in
 * memory until ReleaseFile writes the run's first line ahead of them. CloseFile, or the end of the
 * process, writes them without it.
 */
#include "engine/log/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <system_error>
#include <utility>

namespace engine {
namespace {

struct LogState {
  bool console = true;
  std::ofstream file;
  // Lines waiting for the run's first line (StartRunFile … ReleaseFile).
  bool holdingFile = false;
  int64_t runStarted = 0;  // when StartRunFile opened the file: the first line's time
  std::vector<std::string> heldLines;
  // Sinks live behind pointers so one that adds a sink is not moved while it runs; a sink
  // removed while lines are being written keeps its place with handle 0 until they are done.
  std::vector<std::pair<int, std::unique_ptr<Log::Sink>>> sinks;
  int nextHandle = 1;
  int writing = 0;

  // A run that ends before its first line still leaves what it logged.
  ~LogState() {
    // The body runs before the members are destroyed, so `file` can still take the lines here and
    // is flushed when it closes itself.
    for (const std::string& line : heldLines) file << line << '\n';
  }
};

LogState& State() {
  // Built on first use, so code that logs during static initialisation already finds a working
  // state.
  static LogState state;
  return state;
}

int64_t NowMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The default time is read anew on each call; ReleaseFile passes an earlier one to backdate its
// line.
std::string StampedLine(LogLevel level, std::string_view message, int64_t unixMilliseconds = NowMilliseconds()) {
  std::string line = Log::TimeStamp(unixMilliseconds);
  line += ' ';
  line += Log::LevelName(level);
  line += ' ';
  line += message;
  return line;
}

void WriteFileLine(LogState& state, const std::string& line) {
  state.file << line << '\n';
  // Flushed line by line, so a crash right after a message does not lose it in the stream's
  // buffer.
  state.file.flush();
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "INFO";
    case LogLevel::Warning: return "WARN";
    case LogLevel::Error: return "ERROR";
  }
  return "INFO";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

std::string Log::TimeStamp(int64_t unixMilliseconds) {
  // C++ remainders keep the sign, so this shifts them into 0…999 for times before 1970. For -1 the
  // result is 999 and the seconds become -1, which prints as 1969-12-31T23:59:59.999Z.
  const int64_t milliseconds = ((unixMilliseconds % 1000) + 1000) % 1000;
  const std::time_t seconds = static_cast<std::time_t>((unixMilliseconds - milliseconds) / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(milliseconds));
  return text;
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  // With neither console nor file the stamped line is not built at all; the sinks below still run.
  if (state.console || state.file.is_open()) {
    const std::string line = StampedLine(level, message);
    if (state.console) std::fprintf(stderr, "%s\n", line.c_str());
    if (state.file.is_open()) {
      if (state.holdingFile) {
        state.heldLines.push_back(line);
      } else {
        WriteFileLine(state, line);
      }
    }
  }
  // Sinks added while writing see the next line, not this one.
  ++state.writing;
  const size_t count = state.sinks.size();
  // Goes by index up to a fixed count, because a sink may add others and make the vector
  // reallocate, which would invalidate iterators.
  for (size_t i = 0; i < count; ++i) {
    if (state.sinks[i].first != 0) (*state.sinks[i].second)(level, message);
  }
  // A sink that logs re-enters Write, so removed entries are erased just when the outermost call
  // finishes. Erasing earlier would shift the positions an outer loop is still counting through.
  if (--state.writing == 0) std::erase_if(state.sinks, [](const auto& s) { return s.first == 0; });
}

bool Log::OpenFile(const std::filesystem::path& file) {
  LogState& state = State();
  // Closing first writes lines still held to the old file, before the stream is pointed at the new
  // one.
  CloseFile();
  state.file.open(file, std::ios::app);
  if (!state.file.is_open()) {
    // The file is not open at this point, so this message reaches the console and the sinks alone.
    Error("[Log] Cannot open log file " + file.string());
    return false;
  }
  return true;
}

bool Log::StartRunFile(const std::filesystem::path& file) {
  LogState& state = State();
  CloseFile();
  std::error_code error;
  std::string keepFailure;
  if (std::filesystem::exists(file, error)) {
    std::filesystem::path previous = file;
    previous += ".1";
    // With "run.log" the last log becomes "run.log.1", replacing an older one of that name. The
    // error_code form reports a failure instead of throwing.
    std::filesystem::rename(file, previous, error);
    if (error) keepFailure = "[Log] Cannot keep the last log as " + previous.string() + ": " + error.message();
  }
  // A log that could not be set aside is added to rather than lost.
  state.file.open(file, keepFailure.empty() ? std::ios::trunc : std::ios::app);
  if (!state.file.is_open()) {
    Error("[Log] Cannot open log file " + file.string());
    return false;
  }
  state.holdingFile = true;
  state.heldLines.clear();
  state.runStarted = NowMilliseconds();
  // Logged after holding has begun, so the warning is kept for the new file too and lands below
  // the run's first line.
  if (!keepFailure.empty()) Warning(keepFailure);
  return true;
}

void Log::ReleaseFile(std::string_view firstLine) {
  LogState& state = State();
  // Without a StartRunFile still waiting, the call does nothing, so a second release adds no
  // second first line.
  if (!state.holdingFile) return;
  state.holdingFile = false;
  // The start time is no later than that of the held lines, so stamps in the file stay in order.
  // On the console this line appears after those already printed, and sinks do not receive it.
  const std::string line = StampedLine(LogLevel::Info, firstLine, state.runStarted);
  if (state.console) std::fprintf(stderr, "%s\n", line.c_str());
  if (!state.file.is_open()) return;
  WriteFileLine(state, line);
  for (const std::string& held : state.heldLines) WriteFileLine(state, held);
  state.heldLines.clear();
}

void Log::CloseFile() {
  LogState& state = State();
  // Lines still held are not lost when the first line never came.
  for (const std::string& held : state.heldLines) WriteFileLine(state, held);
  state.heldLines.clear();
  state.holdingFile = false;
  state.file.close();
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }

int Log::AddSink(Sink sink) {
  LogState& state = State();
  int handle = state.nextHandle++;
  state.sinks.emplace_back(handle, std::make_unique<Sink>(std::move(sink)));
  return handle;
}

void Log::RemoveSink(int handle) {
  LogState& state = State();
  for (auto it = state.sinks.begin(); it != state.sinks.end(); ++it) {
    // Handle 0 marks entries already removed, so asking to remove 0 must match nothing.
    if (it->first != handle || handle == 0) continue;
    if (state.writing > 0) {
      // Write is still looping over the list, so the entry is just marked; this also keeps a sink
      // that removes itself alive until it returns.
      it->first = 0;
    } else {
      state.sinks.erase(it);
    }
    return;
  }
}

LogCapture::LogCapture() {
  // The sink holds this object's address, which is why the class cannot be copied and the
  // destructor must remove the sink.
  handle_ = Log::AddSink([this](LogLevel level, std::string_view message) {
    lines_.push_back(std::string(Log::LevelName(level)) + " " + std::string(message));
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(handle_); }

int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (const auto& line : lines_) {
    // Counts lines, not occurrences: a line holding the fragment twice adds one, and an empty
    // fragment matches every line.
    if (line.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace engine
