/*
 * Turns the in-memory preference map into JSON text and back. Parse checks the envelope (format,
 * version, values object) and then hands the entries one by one to ParseEntry, which verifies the
 * checksum before it looks at the type; the first problem ends the parse with its reason.
 * Serialise goes the other way and computes checksums with the same Dump and Checksum helpers.
 * Both directions must keep producing identical bytes for a value, or intact files would be
 * reported as damaged.
 */
#include "engine/platform/PreferenceDocument.h"

#include <openssl/evp.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kCheckField = "check";
constexpr std::size_t kExcerptLength = 40;

// A key from a damaged file may be long or binary: the reason quotes a short, printable part.
std::string Excerpt(std::string_view text) {
  std::string shown;
  for (char c : text.substr(0, kExcerptLength)) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte >= 0x20 && byte < 0x7F ? c : '?';
  }
  if (text.size() > kExcerptLength) shown += "...";
  return "\"" + shown + "\"";
}

// The shortest decimal that reads back as the same float, so the file shows 0.1, not
// 0.100000001490116.
double ReadableFloat(float value) {
  // For 0.1f, to_chars writes "0.1", which parses to the double 0.1; that narrows back to the same
  // float and is returned. Widening the float directly would carry its rounding error into the
  // file. If a conversion fails or does not round-trip, the plain widened value is used.
  char text[64];
  auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = 0.0;
  auto parsed = std::from_chars(text, written.ptr, shortest);
  if (written.ec == std::errc() && parsed.ec == std::errc() && static_cast<float>(shortest) == value) {
    return shortest;
  }
  return static_cast<double>(value);
}

std::optional<int> ToInt(const Json& number) {
  // Tested first because the JSON library also answers true to is_number_integer for unsigned
  // numbers, and a huge unsigned value read as int64 could wrap. 2147483647 is accepted and
  // 2147483648 is not; 3.0 is a floating-point number, so it is refused as well.
  if (number.is_number_unsigned()) {
    auto value = number.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(value);
  }
  if (number.is_number_integer()) {
    auto value = number.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
  }
  return std::nullopt;
}

std::optional<float> ToFloat(const Json& number) {
  if (!number.is_number()) return std::nullopt;
  double value = number.get<double>();
  // The range is checked while the value is still a double: 1e39 is finite there but does not fit
  // a float, whose maximum is about 3.4e38.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(value);
}

// Compact text, with invalid UTF-8 replaced instead of throwing. Checksums are taken over this
// text, so changing the indent or the escaping would invalidate files already saved.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// What reading the file back gives for `json`.
Json AsWritten(const Json& json) { return Json::parse(Dump(json)); }

// The first 64 bits of SHA-256 over the key, the type and the value's JSON text, in hex: a
// flipped bit anywhere in an entry, its key included, changes it.
std::string Checksum(std::string_view key, std::string_view type, const Json& value) {
  std::string input(key);
  // The zero bytes mark where the key and the type end. Without them, key "a" with type "bint"
  // would feed the same bytes as key "ab" with type "int".
  input += '\0';
  input += type;
  input += '\0';
  input += Dump(value);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  // Each byte gives two digits, high half first: 0xA7 becomes "a7". Eight bytes make 16 digits.
  for (unsigned int i = 0; i < 8 && i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xF];
  }
  return hex;
}

// Reads one entry: `{"<type>": value}`, and in version 2 also `"check": "<checksum>"`.
std::optional<std::string> ParseEntry(const std::string& key, const Json& entry, int version,
                                      PreferenceDocument::Values& values) {
  const std::string where = "value " + Excerpt(key) + " ";
  const std::size_t fields = version == 1 ? 1 : 2;
  if (!entry.is_object() || entry.size() != fields) {
    return where + (version == 1 ? "is not an object with one typed field"
                                 : "is not an object with one typed field and its \"check\"");
  }
  auto typed = entry.begin();
  if (version > 1) {
    auto check = entry.find(kCheckField);
    if (check == entry.end() || !check->is_string()) return where + "has no \"check\"";
    // The library's default object keeps its fields sorted by name, so "check" comes before "int"
    // and the typed field is the second one; a name such as "bool" would sort ahead of it. The
    // size test above guarantees that a second field exists.
    typed = check == entry.begin() ? std::next(entry.begin()) : entry.begin();
    if (check->get<std::string>() != Checksum(key, typed.key(), typed.value())) {
      return where + "does not match its checksum (damaged)";
    }
  }
  const std::string& type = typed.key();
  const Json& value = typed.value();
  if (type == "int") {
    std::optional<int> number = ToInt(value);
    if (!number) return where + "is not a 32-bit integer";
    values.emplace(key, *number);
  } else if (type == "float") {
    std::optional<float> number = ToFloat(value);
    if (!number) return where + "is not a finite float";
    values.emplace(key, *number);
  } else if (type == "string") {
    if (!value.is_string()) return where + "is not a string";
    values.emplace(key, value.get<std::string>());
  } else {
    return where + "has unknown type " + Excerpt(type);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PreferenceDocument::Parse(const std::string& content, Values& values) {
  // With exceptions turned off, a syntax error yields a discarded value, which the next line
  // tests.
  Json document = Json::parse(content, nullptr, false);
  if (document.is_discarded()) return std::string("not valid JSON");
  if (!document.is_object()) return std::string("not a JSON object");
  auto format = document.find("format");
  if (format == document.end() || !format->is_string() || format->get<std::string>() != kFormat) {
    return "no \"format\": \"" + std::string(kFormat) + "\"";
  }
  auto version = document.find("version");
  // A missing version, a string or a fraction all end up as an empty optional, so one test below
  // covers them together with out-of-range numbers such as 0 or 3.
  std::optional<int> number = version == document.end() ? std::nullopt : ToInt(*version);
  if (!number || *number < 1 || *number > kVersion) {
    return "unsupported \"version\", expected 1 to " + std::to_string(kVersion);
  }
  auto entries = document.find("values");
  if (entries == document.end() || !entries->is_object()) return std::string("no \"values\" object");
  // Drops what an earlier attempt left behind, so a caller can reuse one map for a second file
  // after the first was refused partway.
  values.clear();
  for (const auto& [key, entry] : entries->items()) {
    if (std::optional<std::string> problem = ParseEntry(key, entry, *number, values)) return problem;
  }
  return std::nullopt;
}

std::string PreferenceDocument::Serialise(const Values& values) {
  Json entries = Json::object();
  for (const auto& [key, value] : values) {
    std::string_view type;
    Json stored;
    if (const int* number = std::get_if<int>(&value)) {
      type = "int";
      stored = *number;
    } else if (const float* real = std::get_if<float>(&value)) {
      type = "float";
      stored = ReadableFloat(*real);
    } else {
      type = "string";
      stored = std::get<std::string>(value);
    }
    // The checksum is taken over the text as written: bytes that are not UTF-8 become U+FFFD.
    stored = AsWritten(stored);
    // The key gets the same round trip as the value, because Parse computes its checksum from the
    // key it reads back, not from the original bytes.
    const std::string writtenKey = AsWritten(Json(key)).get<std::string>();
    entries[writtenKey] = {{std::string(type), stored}, {std::string(kCheckField), Checksum(writtenKey, type, stored)}};
  }
  Json document = {{"format", kFormat}, {"version", kVersion}, {"values", std::move(entries)}};
  // Indenting the whole document does not disturb the checksums: they cover the compact text of
  // each value, which Parse rebuilds with Dump.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace engine
