#include "engine/resources/JsonFile.h"

#include <algorithm>

#include "engine/resources/Resources.h"

namespace engine {
namespace {

// The parser's message without its own prefix and position.
std::string ParseReason(const nlohmann::json::parse_error& error) {
  std::string message = error.what();
  size_t column = message.find(", column ");
  size_t colon = column == std::string::npos ? message.find(": ") : message.find(": ", column);
  return colon == std::string::npos ? message : message.substr(colon + 2);
}

}  // namespace

JsonFileStatus ReadJsonFile(std::string_view path, std::initializer_list<std::string_view> extensions, JsonFile& out,
                            std::string& error) {
  std::string text;
  out.path = std::string(path);
  if (!Resources::TryReadText(path, extensions, text, out.file)) {
    error = Resources::MissingReason(path, extensions);
    return JsonFileStatus::Missing;
  }
  try {
    out.json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // `byte` counts from 1 and points at the last character read.
    const size_t last = std::min(e.byte == 0 ? 0 : e.byte - 1, text.size());
    const size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(last), '\n'));
    const size_t lineStart = text.rfind('\n', last == 0 ? 0 : last - 1);
    const size_t column = lineStart == std::string::npos || last == 0 ? last + 1 : last - lineStart;
    error = out.file + " at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + ParseReason(e);
    return JsonFileStatus::Malformed;
  }
  return JsonFileStatus::Loaded;
}

std::string JoinPlace(const std::vector<std::string>& segments) {
  if (segments.empty()) return "/";
  std::string place;
  for (const std::string& segment : segments) AppendPlaceSegment(place, segment);
  return place;
}

void AppendPlaceSegment(std::string& place, std::string_view segment) {
  place += '/';
  for (char ch : segment) {
    if (ch == '~') place += "~0";
    else if (ch == '/') place += "~1";
    else place += ch;
  }
}

}  // namespace engine
