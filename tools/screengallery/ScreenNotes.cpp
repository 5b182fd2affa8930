/*
 * Reads the notes file into a map keyed by screen path. It is strict about structure, where a file
 * or entry that is not an object rejects the whole file, and lenient about content, where missing
 * fields get defaults.
 */
#include "tools/screengallery/ScreenNotes.h"

#include <iostream>

#include "engine/resources/ContentFile.h"
#include "engine/resources/JsonFile.h"

namespace grindleby::tools {

std::optional<std::map<std::string, ScreenNote>> ReadScreenNotes(const std::filesystem::path& file) {
  std::string text, reason;
  nlohmann::json document;
  if (!engine::ReadContentFile(file, text, reason)) {
    std::cerr << "screengallery: cannot read the notes " << file << ": it " << reason << "\n";
    return std::nullopt;
  }
  if (!engine::ParseJsonText(text, file.string(), document, reason) || !document.is_object()) {
    std::cerr << "screengallery: the notes " << file << " are not a JSON object: " << reason << "\n";
    return std::nullopt;
  }
  std::map<std::string, ScreenNote> notes;
  for (const auto& [path, entry] : document.items()) {
    // One bad entry discards the notes already read, so a caller never gets a partial map.
    if (!entry.is_object()) {
      std::cerr << "screengallery: the notes of " << path << " are not an object\n";
      return std::nullopt;
    }
    ScreenNote note;
    // The defaults stand in for missing keys: an entry of {} gives empty strings and layer 1.
    note.what = entry.value("what", "");
    note.opens = entry.value("opens", "");
    note.layer = entry.value("layer", 1);
    note.story = entry.value("story", "");
    // Sample texts are optional: a "texts" that is not an object, or a value in it that is not a
    // string, is skipped silently.
    if (auto texts = entry.find("texts"); texts != entry.end() && texts->is_object()) {
      for (const auto& [name, value] : texts->items()) {
        if (value.is_string()) note.texts[name] = value.get<std::string>();
      }
    }
    notes[path] = std::move(note);
  }
  return notes;
}

}  // namespace grindleby::tools
