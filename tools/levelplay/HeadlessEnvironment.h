#pragma once

#include <filesystem>
#include <string>

namespace grindleby::tools {

// What a content tool needs to run levels headless in its own process: the dummy video and
// audio drivers, SDL's event system and the audio device, and a throw-away data folder so
// that nothing a level saves reaches the player's. Undone when it goes.
class HeadlessEnvironment {
 public:
  // `tool` names the tool in the folder's name and in the one log line when SDL cannot start.
  explicit HeadlessEnvironment(const std::string& tool);
  ~HeadlessEnvironment();
  HeadlessEnvironment(const HeadlessEnvironment&) = delete;
  HeadlessEnvironment& operator=(const HeadlessEnvironment&) = delete;

  bool Ready() const { return ready_; }

 private:
  std::filesystem::path dataDir_;
  bool ready_ = false;
};

}  // namespace grindleby::tools
