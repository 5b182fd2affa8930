#include "engine/diagnostics/EventStream.h"

#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

std::ofstream& Stream() {
  static std::ofstream stream;
  return stream;
}

}  // namespace

bool EventStream::Open(const std::filesystem::path& file) {
  std::ofstream& stream = Stream();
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

void EventStream::Emit(std::string_view event, const nlohmann::json& fields) {
  std::ofstream& stream = Stream();
  if (!stream.is_open()) return;
  nlohmann::json line = nlohmann::json::object();
  line["frame"] = Time::frameCount();
  line["event"] = std::string(event);
  if (fields.is_object()) {
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  }
  // Flushed per line so a killed run still leaves every event written so far.
  stream << line.dump() << '\n';
  stream.flush();
}

}  // namespace engine
