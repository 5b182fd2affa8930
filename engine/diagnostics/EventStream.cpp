/*
 * Broadcasts engine events as JSON objects, to a file with one per line and to in-process
 * watchers. Emit builds the object only when someone listens, writes it to the file first, then
 * calls the watchers. The stream and the watcher list are process-wide statics created on first
 * use.
 */
#include "engine/diagnostics/EventStream.h"

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

std::ofstream& Stream() {
  static std::ofstream stream;
  return stream;
}

struct Watchers {
  int nextHandle = 1;
  std::vector<std::pair<int, EventStream::Watcher>> list;
};

Watchers& TheWatchers() {
  static Watchers watchers;
  return watchers;
}

}  // namespace

bool EventStream::Open(const std::filesystem::path& file) {
  std::ofstream& stream = Stream();
  // Opening a file stream that is already open fails, so an earlier file is closed first.
  stream.close();
  stream.open(file, std::ios::trunc);
  if (!stream.is_open()) {
    Log::Error("[Events] Cannot write the event stream to " + file.string());
    return false;
  }
  return true;
}

void EventStream::Close() { Stream().close(); }

bool EventStream::IsOpen() { return Stream().is_open(); }

bool EventStream::IsHeard() { return Stream().is_open() || !TheWatchers().list.empty(); }

void EventStream::Emit(std::string_view event, const nlohmann::json& fields) {
  std::ofstream& stream = Stream();
  if (!IsHeard()) return;
  nlohmann::json line = nlohmann::json::object();
  line["frame"] = Time::frameCount();
  line["event"] = std::string(event);
  // The default argument is a JSON null, which adds no fields.
  if (fields.is_object()) {
    // A field named "frame" or "event" replaces the value set above.
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  }
  if (stream.is_open()) {
    // Flushed per line so a killed run still leaves every event written so far.
    stream << line.dump() << '\n';
    stream.flush();
  }
  // A copy, so a watcher may add or remove watchers while it runs.
  const std::vector<std::pair<int, Watcher>> watchers = TheWatchers().list;
  // A watcher removed by an earlier one in this loop still gets this event; one added here hears
  // the next.
  for (const auto& [handle, watcher] : watchers) watcher(line);
}

int EventStream::AddWatcher(Watcher watcher) {
  Watchers& watchers = TheWatchers();
  // Handles count up from 1 and are not reused after removal.
  const int handle = watchers.nextHandle++;
  watchers.list.emplace_back(handle, std::move(watcher));
  return handle;
}

void EventStream::RemoveWatcher(int handle) {
  auto& list = TheWatchers().list;
  std::erase_if(list, [handle](const auto& entry) { return entry.first == handle; });
}

}  // namespace engine
