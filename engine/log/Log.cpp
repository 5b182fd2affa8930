#include "engine/log/Log.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <utility>

namespace engine {
namespace {

struct LogState {
  bool console = true;
  std::ofstream file;
  // Sinks live behind pointers so one that adds a sink is not moved while it runs; a sink
  // removed while lines are being written keeps its place with handle 0 until they are done.
  std::vector<std::pair<int, std::unique_ptr<Log::Sink>>> sinks;
  int nextHandle = 1;
  int writing = 0;
};

LogState& State() {
  static LogState state;
  return state;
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

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  if (state.console) {
    std::fprintf(stderr, "%s %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
  }
  if (state.file.is_open()) {
    state.file << LevelName(level) << ' ' << message << '\n';
    state.file.flush();
  }
  // Sinks added while writing see the next line, not this one.
  ++state.writing;
  const size_t count = state.sinks.size();
  for (size_t i = 0; i < count; ++i) {
    if (state.sinks[i].first != 0) (*state.sinks[i].second)(level, message);
  }
  if (--state.writing == 0) std::erase_if(state.sinks, [](const auto& s) { return s.first == 0; });
}

bool Log::OpenFile(const std::filesystem::path& file) {
  LogState& state = State();
  state.file.close();
  state.file.open(file, std::ios::app);
  if (!state.file.is_open()) {
    Error("[Log] Cannot open log file " + file.string());
    return false;
  }
  return true;
}

void Log::CloseFile() { State().file.close(); }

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
    if (it->first != handle || handle == 0) continue;
    if (state.writing > 0) {
      it->first = 0;
    } else {
      state.sinks.erase(it);
    }
    return;
  }
}

LogCapture::LogCapture() {
  handle_ = Log::AddSink([this](LogLevel level, std::string_view message) {
    lines_.push_back(std::string(Log::LevelName(level)) + " " + std::string(message));
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(handle_); }

int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (const auto& line : lines_) {
    if (line.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace engine
