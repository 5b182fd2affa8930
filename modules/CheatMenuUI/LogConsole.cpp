/*
 * Collects log messages through a sink and shows the latest ones in a text label. Add only stores
 * a line and sets a flag; Update or OnEnable then rebuilds the label, so many messages between two
 * updates cost one rebuild.
 */
#include "modules/CheatMenuUI/LogConsole.h"

#include <algorithm>

#include "engine/resources/ComponentRegistry.h"

namespace Scarrow {

void LogConsole::DescribeFields(engine::FieldList<LogConsole>& fields) {
  fields.Field("_text", &LogConsole::_text).Field("_lines", &LogConsole::_lines);
}

void LogConsole::Awake() {
  sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view message) { Add(level, message); });
}

void LogConsole::OnDestroy() {
  // The sink captures this, so it has to be gone before the object is.
  if (sink_ >= 0) engine::Log::RemoveSink(sink_);
  sink_ = -1;
}

void LogConsole::Add(engine::LogLevel level, std::string_view message) {
  std::string line = level == engine::LogLevel::Info ? "" : std::string(engine::Log::LevelName(level)) + " ";
  // A cut landing on the third byte of a three-byte character moves back two bytes and drops that
  // character whole.
  size_t length = std::min(message.size(), MAX_LINE_LENGTH);
  // Not inside a character of several bytes.
  while (length < message.size() && length > 0 && (static_cast<unsigned char>(message[length]) & 0xC0) == 0x80) --length;
  line += message.substr(0, length);
  // The label shows one line per entry.
  std::replace(line.begin(), line.end(), '\n', ' ');
  // The oldest lines go first; a _lines of 0 or less still keeps one.
  lines_.push_back(std::move(line));
  while (lines_.size() > static_cast<size_t>(std::max(_lines, 1))) lines_.pop_front();
  dirty_ = true;
}

void LogConsole::OnEnable() { Refresh(); }

void LogConsole::Update() {
  if (dirty_) Refresh();
}

void LogConsole::Refresh() {
  dirty_ = false;
  engine::Text* text = _text.Get();
  if (text == nullptr) return;
  std::string shown;
  for (const std::string& line : lines_) {
    if (!shown.empty()) shown += '\n';
    shown += line;
  }
  text->SetText(shown);
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::LogConsole)
