/*
 * Keeps a list of keys for each named action and answers queries by asking Input about those keys.
 * The same lists are written as text by ToText and read back by Apply, which replaces an action's
 * list through Bind for each good line. Only an action that already has keys can be set from text,
 * so the defaults must be bound before LoadOrCreate is called. That call either writes the current
 * bindings to a new file or applies the existing one on top of them.
 */
#include "engine/input/KeyBindings.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/input/InputReplay.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr size_t kMaxQuoted = 24;
// A controls file is a few lines; anything this big is not one.
constexpr uintmax_t kMaxFileBytes = 64 * 1024;

// Drops '\r' as well, since LoadOrCreate reads in binary mode and Windows line endings arrive here
// intact.
std::string_view Trim(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A short printable excerpt of what the player wrote, for a log line.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text.substr(0, kMaxQuoted)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (text.size() > kMaxQuoted) out += "...";
  return out + "\"";
}

// Needs no case for '\r': Apply has trimmed the line before it is split.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t start = 0;
  while (start < text.size()) {
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    size_t end = start;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end;
  }
  return words;
}

}  // namespace

// Replaces the whole list instead of adding to it, and keeps the action's place in the order. An
// action bound to an empty list counts as unknown to Apply.
void KeyBindings::Bind(std::string_view action, std::vector<Key> keys) {
  for (auto& [name, bound] : actions_) {
    if (name == action) {
      bound = std::move(keys);
      return;
    }
  }
  actions_.emplace_back(std::string(action), std::move(keys));
}

// The reference is good only until the next Bind, which may change the list or move it. The static
// empty list gives unknown actions something lasting to refer to.
const std::vector<Key>& KeyBindings::KeysOf(std::string_view action) const {
  static const std::vector<Key> kNone;
  for (const auto& [name, keys] : actions_) {
    if (name == action) return keys;
  }
  return kNone;
}

// An unknown action has no keys, so this and the two queries below answer false for it.
bool KeyBindings::Held(std::string_view action) const {
  const auto& keys = KeysOf(action);
  return std::any_of(keys.begin(), keys.end(), [](Key k) { return Input::GetKey(k); });
}

// Each key counts by itself: with "jump = Space Up", pressing Up while Space is held is a new
// press.
bool KeyBindings::Pressed(std::string_view action) const {
  const auto& keys = KeysOf(action);
  return std::any_of(keys.begin(), keys.end(), [](Key k) { return Input::GetKeyDown(k); });
}

// Likewise true when one key is let go while another still holds the action, so Held and Released
// can both be true.
bool KeyBindings::Released(std::string_view action) const {
  const auto& keys = KeysOf(action);
  return std::any_of(keys.begin(), keys.end(), [](Key k) { return Input::GetKeyUp(k); });
}

// Lines stand alone: a bad one is counted and skipped, and the good ones around it still apply. If
// an action appears twice, the later line wins.
int KeyBindings::Apply(std::string_view text, std::string_view source) {
  int bad = 0;
  int lineNumber = 0;
  const std::string where(source);
  auto reject = [&](const std::string& reason) {
    ++bad;
    Log::Warning("[Controls] " + where + ":" + std::to_string(lineNumber) + ": " + reason + "; the line is ignored");
  };
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    // '#' starts a comment only at the front of a line. In "jump = Space # hop" it is read as a
    // key name, and the line is rejected.
    if (line.empty() || line.front() == '#') continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      reject("expected \"action = keys\", not " + Quote(line));
      continue;
    }
    const std::string_view action = Trim(line.substr(0, equals));
    if (KeysOf(action).empty()) {
      reject("there is no action " + Quote(action));
      continue;
    }
    std::vector<Key> keys;
    std::string unknown;
    for (std::string_view word : Words(line.substr(equals + 1))) {
      std::optional<Key> key = InputReplay::KeyFromName(word);
      if (!key) {
        unknown = std::string(word);
        break;
      }
      // A key given twice is kept once, at its first place.
      if (std::find(keys.begin(), keys.end(), *key) == keys.end()) keys.push_back(*key);
    }
    // Words never yields an empty word, so an empty `unknown` means that each name was found.
    if (!unknown.empty()) {
      reject("there is no key " + Quote(unknown));
    } else if (keys.empty()) {
      reject(Quote(action) + " needs at least one key");
    } else {
      Bind(action, std::move(keys));
    }
  }
  return bad;
}

std::string KeyBindings::ToText() const {
  std::string text;
  for (const auto& [name, keys] : actions_) {
    text += name + " =";
    for (Key key : keys) text += " " + std::string(InputReplay::KeyName(key));
    text += "\n";
  }
  return text;
}

bool KeyBindings::LoadOrCreate(const std::filesystem::path& file, std::string_view header) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    std::ofstream out(file);
    out << header << ToText();
    // A stream that failed to open stays failed through the writes, so this check covers the open
    // too. The bindings in memory are still good, hence true.
    if (!out) Log::Warning("[Controls] Cannot write the default controls to " + file.string());
    return true;
  }
  const auto size = std::filesystem::file_size(file, error);
  // The size is checked before anything is read into memory.
  if (error || size > kMaxFileBytes) {
    Log::Warning("[Controls] " + file.string() + (error ? ": cannot be read (" + error.message() + ")" : ": too large") +
                 "; the default keys are used");
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets the fail bit on `text`, not on `in`, so it counts as read and changes
  // nothing.
  if (!in) {
    Log::Warning("[Controls] Cannot read " + file.string() + "; the default keys are used");
    return false;
  }
  // Rejected lines are logged but do not make the load fail.
  Apply(text.str(), file.string());
  return true;
}

}  // namespace engine
