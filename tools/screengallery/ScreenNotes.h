#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace grindleby::tools {

// What the contact sheet says about a screen and how it pictures it, from ScreenNotes.json:
//   "Ossel/MenuPopupNoticeUI": {"what": "...", "opens": "...", "layer": 1,
//                               "texts": {"Title": "COMING SOON"}, "story": "QuestStory"}
struct ScreenNote {
  std::string what;
  std::string opens;
  // The screen manager's layer it is shown in (Mid unless said).
  int layer = 1;
  // Sample texts for labels the screen fills from game data, by object name.
  std::map<std::string, std::string> texts;
  // For the level select: the story whose groups it lists.
  std::string story;
};

// The notes by screen path; nullopt (with the reason on stderr) when the file is unusable.
std::optional<std::map<std::string, ScreenNote>> ReadScreenNotes(const std::filesystem::path& file);

}  // namespace grindleby::tools
