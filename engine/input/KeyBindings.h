#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// Named actions ("jump") and the keyboard keys that do them, read from a plain-text file:
//
//   # a comment
//   jump = Space Up W
//
// one action a line, its keys by the names replays use (InputReplay::KeyName). Only actions
// that already have keys can be set; a bad line logs one line with the file and line number
// and changes nothing.
class KeyBindings {
 public:
  void Bind(std::string_view action, std::vector<Key> keys);
  // The keys of `action`; empty when it has none.
  const std::vector<Key>& KeysOf(std::string_view action) const;
  // Held, pressed or released this frame on any of the action's keys.
  bool Held(std::string_view action) const;
  bool Pressed(std::string_view action) const;
  bool Released(std::string_view action) const;

  // Applies the lines of `text`; `source` names it in messages. Returns the bad lines' count.
  int Apply(std::string_view text, std::string_view source);
  // Applies the file if there is one; writes the current bindings there (with `header`, lines
  // of comment) when there is none, so a player finds what to edit. False when unreadable.
  bool LoadOrCreate(const std::filesystem::path& file, std::string_view header);
  // The bindings as file lines, one action a line, in the order they were bound.
  std::string ToText() const;

 private:
  std::vector<std::pair<std::string, std::vector<Key>>> actions_;
};

}  // namespace engine
