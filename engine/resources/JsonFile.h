#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A JSON document read from below the asset folder.
struct JsonFile {
  // As asked for ("Levels/Level_7").
  std::string path;
  // The file that was read, below the root ("Levels/Level_7.json"); used in messages.
  std::string file;
  nlohmann::json json;
};

// The deepest nesting of arrays and objects a content document may have; authored ones stay
// near 10.
constexpr int kMaxJsonDepth = 128;

enum class JsonFileStatus { Loaded, Missing, Malformed };

// Reads and parses `path` (extensions tried as Resources::ResolvePath does) without logging.
// On Missing (also: not a file, too large, unreadable), `error` is the reason; on Malformed,
// it is "<file> at line L, column C: <reason>".
JsonFileStatus ReadJsonFile(std::string_view path, std::initializer_list<std::string_view> extensions, JsonFile& out,
                            std::string& error);

// Parses a document read from `file` (named in the error), rejecting nesting past kMaxJsonDepth;
// false with "<file> at line L, column C: <reason>".
bool ParseJsonText(std::string_view text, std::string_view file, nlohmann::json& out, std::string& error);

// "/children/2/fields/_speed" from place segments, escaped as a JSON pointer; "/" for none.
std::string JoinPlace(const std::vector<std::string>& segments);
// Appends "/<segment>", escaped as in a JSON pointer.
void AppendPlaceSegment(std::string& place, std::string_view segment);

}  // namespace engine
