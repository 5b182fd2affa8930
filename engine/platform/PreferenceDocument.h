#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The preference file's text: a JSON object with "format": "grindleby-preferences", a
// "version" and "values", each value a one-field object naming its type. Version 2 stores a
// checksum beside every value, so a damaged value is found; version 1 files are still read.
class PreferenceDocument {
 public:
  using Value = std::variant<int, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  static constexpr std::string_view kFormat = "grindleby-preferences";
  static constexpr int kVersion = 2;

  // Fills `values` from `content`; returns the reason when it is not a document of ours or a
  // value is damaged (then `values` is left unspecified).
  static std::optional<std::string> Parse(const std::string& content, Values& values);
  // The text of a version 2 document holding `values`.
  static std::string Serialise(const Values& values);
};

}  // namespace engine
