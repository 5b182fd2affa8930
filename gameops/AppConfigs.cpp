/*
 * Parses INI-style text into a map of sections, each a map of keys to values, and answers typed
 * lookups from it. The byte and file overloads of Load both end in the text overload, which adds
 * to what is already stored, so one object can take several loads. LoadPackaged reads the packaged
 * text first and lays the override file over it. Typed getters go through GetValue and then a
 * ConfigValue conversion, so a failed lookup logs one error and returns nothing.
 */
#include "gameops/AppConfigs.h"

#include <fstream>
#include <sstream>

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/resources/TextAsset.h"

namespace Plenth::GameOps {
namespace {

constexpr std::string_view kTag = "[AppConfigs] ";
constexpr std::string_view kBlanks = " \t";

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

void ParseFailed(int line, std::string_view what) {
  engine::Log::Error("Parse configs failed at line " + std::to_string(line) + ". " + std::string(what));
}

}  // namespace

AppConfigs AppConfigs::LoadPackaged(const std::filesystem::path& dataFolder) {
  AppConfigs configs;
  // Without the resource the configuration starts out empty, and the override file can still fill
  // it.
  if (auto text = engine::TextAsset::LoadResource(kResourcePath)) configs.Load(std::string_view(text->text()));
  const std::filesystem::path overrideFile = dataFolder / kOverrideFileName;
  std::error_code error;
  // With an empty folder the path would be the bare file name, looked up in the working directory,
  // so that case is excluded.
  if (!dataFolder.empty() && std::filesystem::is_regular_file(overrideFile, error)) {
    // Parsed into a separate object, because loading over the packaged values would log the
    // "again" warning for every key the file replaces.
    AppConfigs overrides;
    overrides.Load(overrideFile);
    configs.Overlay(overrides);
    engine::Log::Info(std::string(kTag) + "Values of " + overrideFile.string() + " replace the packaged ones");
  }
  return configs;
}

void AppConfigs::Load(const std::vector<uint8_t>& bytes) {
  Load(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void AppConfigs::Load(const std::filesystem::path& iniFile) {
  constexpr std::uintmax_t kMaxBytes = 1024 * 1024;
  std::error_code error;
  // The error_code overloads report a missing file through error instead of throwing, and the size
  // is checked before anything is read into memory.
  const auto size = std::filesystem::file_size(iniFile, error);
  if (error || size > kMaxBytes || !std::filesystem::is_regular_file(iniFile, error)) {
    engine::Log::Error(std::string(kTag) + "Cannot read " + iniFile.string() +
                       (error ? ": " + error.message() : ": not a regular file of at most 1 MiB"));
    return;
  }
  std::ifstream file(iniFile, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  // This catches a file that did not open. An empty file passes and simply adds no values.
  if (!file) {
    engine::Log::Error(std::string(kTag) + "Cannot read " + iniFile.string());
    return;
  }
  Load(std::string_view(text.str()));
}

void AppConfigs::Load(std::string_view text) {
  // Skips a UTF-8 byte order mark; left in place, it would keep a '[' on the first line from being
  // seen as a section header.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // Points into _sections. Map nodes stay where they are when other sections are inserted, so the
  // pointer remains valid from line to line.
  std::map<std::string, ConfigValue>* current = nullptr;
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Accepts Windows line ends. This has to come before trimming, since '\r' is not among the
    // blanks and would shield the spaces before it.
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = TrimBlanks(line);
    if (line.empty() || line.front() == ';') continue;

    if (line.front() == '[') {
      // A lone "[" also fails here, so a header that passes has at least two characters and the
      // size - 2 below cannot wrap.
      if (line.back() != ']') {
        ParseFailed(lineNumber, "Expect ']'!");
        // Keys below a broken header belong to no section we know.
        current = nullptr;
        continue;
      }
      // A section named twice goes on collecting into the one already there.
      current = &_sections[std::string(line.substr(1, line.size() - 2))];
      continue;
    }
    if (current == nullptr) {
      ParseFailed(lineNumber, "Section not found!");
      continue;
    }
    // Only the first '=' separates, so "a = b=c" gives key "a" and value "b=c".
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      ParseFailed(lineNumber, "Key and value not found!");
      continue;
    }
    const std::string key(TrimBlanks(line.substr(0, equals)));
    std::string_view value = line.substr(equals + 1);
    // For "key=" nothing is left to find and the search returns npos; min limits the cut to the
    // value's length, which stores an empty string.
    value.remove_prefix(std::min(value.find_first_not_of(kBlanks), value.size()));
    if (current->contains(key)) {
      engine::Log::Warning(std::string(kTag) + "Line " + std::to_string(lineNumber) + " sets " + engine::Excerpt(key) +
                           " again; the later value is used");
    }
    (*current)[key] = ConfigValue(std::string(value));
  }
}

std::optional<ConfigValue> AppConfigs::GetValue(std::string_view key, std::string_view section) const {
  const auto found = _sections.find(section);
  if (found == _sections.end()) {
    engine::Log::Error(std::string(kTag) + "No section " + engine::Excerpt(section) + " in the app configuration");
    return std::nullopt;
  }
  // The outer map compares with std::less<> and can be searched by string_view; the inner one has
  // the default comparison and needs a std::string.
  const auto value = found->second.find(std::string(key));
  if (value == found->second.end()) {
    engine::Log::Error(std::string(kTag) + "No key " + engine::Excerpt(key) + " in section " + engine::Excerpt(section));
    return std::nullopt;
  }
  return value->second;
}

template <class T>
std::optional<T> AppConfigs::Typed(std::string_view key, std::string_view section,
                                   std::optional<T> (ConfigValue::*read)() const, const char* typeName) const {
  // GetValue has already logged a missing section or key, so only a failed conversion is logged
  // here.
  const auto value = GetValue(key, section);
  if (!value) return std::nullopt;
  auto typed = ((*value).*read)();
  if (!typed) {
    engine::Log::Error(std::string(kTag) + std::string(section) + "/" + std::string(key) + " is not " + typeName + ": " +
                       engine::Excerpt(value->StringValue));
  }
  return typed;
}

std::optional<std::string> AppConfigs::GetString(std::string_view key, std::string_view section) const {
  // Text needs no conversion, so an empty value is returned as an empty string, not as nothing.
  const auto value = GetValue(key, section);
  if (!value) return std::nullopt;
  return value->StringValue;
}

std::optional<bool> AppConfigs::GetBool(std::string_view key, std::string_view section) const {
  return Typed(key, section, &ConfigValue::BooleanValue, "a boolean");
}

std::optional<double> AppConfigs::GetDouble(std::string_view key, std::string_view section) const {
  return Typed(key, section, &ConfigValue::DoubleValue, "a number");
}

std::optional<int64_t> AppConfigs::GetLong(std::string_view key, std::string_view section) const {
  return Typed(key, section, &ConfigValue::LongValue, "an integer");
}

std::optional<int32_t> AppConfigs::GetInt(std::string_view key, std::string_view section) const {
  return Typed(key, section, &ConfigValue::IntValue, "a 32-bit integer");
}

void AppConfigs::Set(std::string_view section, std::string_view key, std::string value) {
  // Creates the section if needed and replaces an existing value without the warning that Load
  // gives.
  _sections[std::string(section)][std::string(key)] = ConfigValue(std::move(value));
}

void AppConfigs::Overlay(const AppConfigs& other) {
  for (const auto& [section, keys] : other._sections) {
    // Merges key by key: if this object holds x=1 and y=2 in a section and other holds x=5 there,
    // the result is x=5 and y=2. Sections found only in other are created.
    for (const auto& [key, value] : keys) _sections[section][key] = value;
  }
}

}  // namespace Plenth::GameOps
