#include "engine/resources/JsonFile.h"

#include <algorithm>

#include "engine/log/Excerpt.h"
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

// "line L, column C" of the byte at `offset`.
std::string Position(std::string_view text, size_t offset) {
  const size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
  const size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
  const size_t column = lineStart == std::string_view::npos || offset == 0 ? offset + 1 : offset - lineStart;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset of the first bracket that opens level `limit + 1`, or npos. Copying, comparing and
// writing a parsed document recurse once per level, so depth is bounded before parsing.
size_t FindNestingPast(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (inString) {
      if (ch == '\\') ++i;
      else if (ch == '"') inString = false;
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      if (++depth > limit) return i;
    } else if (ch == ']' || ch == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

}  // namespace

JsonFileStatus ReadJsonFile(std::string_view path, std::initializer_list<std::string_view> extensions, JsonFile& out,
                            std::string& error) {
  std::string text;
  out.path = std::string(path);
  if (!Resources::TryReadText(path, extensions, text, out.file, error)) return JsonFileStatus::Missing;
  return ParseJsonText(text, out.file, out.json, error) ? JsonFileStatus::Loaded : JsonFileStatus::Malformed;
}

bool ParseJsonText(std::string_view text, std::string_view file, nlohmann::json& out, std::string& error) {
  const size_t tooDeep = FindNestingPast(text, kMaxJsonDepth);
  if (tooDeep != std::string_view::npos) {
    error = std::string(file) + " at " + Position(text, tooDeep) + ": nested deeper than " +
            std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  try {
    out = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // `byte` counts from 1 and points at the last character read.
    const size_t last = std::min(e.byte == 0 ? 0 : e.byte - 1, text.size());
    error = std::string(file) + " at " + Position(text, last) + ": " + ParseReason(e);
    return false;
  } catch (const nlohmann::json::out_of_range&) {
    // The parser's message would quote the whole number.
    error = std::string(file) + ": a number is too large to read";
    return false;
  } catch (const nlohmann::json::exception& e) {
    error = std::string(file) + ": " + Shorten(e.what());
    return false;
  }
  return true;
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
