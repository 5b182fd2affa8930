/*
 * Judges by name alone whether a value must be hidden. The lowercased name is first searched for
 * telling fragments; only then is the original name split into words, because lowercasing would
 * lose the case steps.
 */
#include "gameops/sdk/collector/SecretFilter.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace Plenth::GameOps::Sdk {
namespace {

constexpr std::array<std::string_view, 6> kSecretFragments = {"password", "passwd", "secret",
                                                              "token",    "credential", "auth"};
// These count only as whole words, as they are common inside harmless ones: "pass" must not hide
// "passenger".
constexpr std::array<std::string_view, 3> kSecretWords = {"key", "pass", "pwd"};

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// "apiKey" and "api_key" both give "api" and "key". A new word starts only after a non-empty one,
// so repeated separators add nothing.
std::vector<std::string> Words(std::string_view name) {
  std::vector<std::string> words(1);
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool separator = c == '_' || c == '-' || c == '.' || c == ' ';
    const bool caseStep = i > 0 && std::isupper(static_cast<unsigned char>(c)) &&
                          std::islower(static_cast<unsigned char>(name[i - 1]));
    if ((separator || caseStep) && !words.back().empty()) words.emplace_back();
    if (!separator) words.back() += Lower(c);
  }
  return words;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

bool NameLooksSecret(std::string_view name) {
  std::string lower;
  lower.reserve(name.size());
  for (char c : name) lower += Lower(c);
  for (std::string_view fragment : kSecretFragments) {
    if (lower.find(fragment) != std::string::npos) return true;
  }
  for (const std::string& word : Words(name)) {
    for (std::string_view secret : kSecretWords) {
      if (word == secret) return true;
    }
    // "APIKey" has no lower-to-upper step and stays one word, "apikey"; its ending still gives it
    // away, while "keyboard" passes.
    if (EndsWith(word, "key")) return true;
  }
  return false;
}

}  // namespace Plenth::GameOps::Sdk
