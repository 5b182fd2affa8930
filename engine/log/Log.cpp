#include "engine/log/Log.h"

#include <cstdio>
#include <fstream>
#include <utility>

namespace engine {
namespace {

struct LogState {
  bool console = true;
  std::ofstream file;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextHandle = 1;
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
  // A sink may remove itself while called: iterate over a snapshot of handles.
  for (size_t i = 0; i < state.sinks.size(); ++i) {
    Sink sink = state.sinks[i].second;
    sink(level, message);
  }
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
  state.sinks.emplace_back(handle, std::move(sink));
  return handle;
}

void Log::RemoveSink(int handle) {
  auto& sinks = State().sinks;
  for (auto it = sinks.begin(); it != sinks.end(); ++it) {
    if (it->first == handle) {
      sinks.erase(it);
      return;
    }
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
