#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/InputReplay.h"
#include "engine/resources/Template.h"

namespace grindleby::tools {

// A level to play: one of the game's by number, or a level document from a file.
struct LevelSource {
  std::string name;  // "Level_7", or the file's name
  int number = 0;    // 0 for a file not named Level_N.json
  std::shared_ptr<engine::Template> document;  // set for a file; the game's levels load by number

  // "Levels/Level_<number>" from the asset folder; nullopt (the loader has logged why) when it does not load.
  static std::optional<LevelSource> Numbered(int number);
  // A level document from anywhere; nullopt and one log line when it does not read or build.
  static std::optional<LevelSource> FromFile(const std::filesystem::path& file);
};

// Keys held on one frame: a jump is a press of Space, so a tap holds it for one frame.
struct HeldKeys {
  bool left = false;
  bool right = false;
  bool jump = false;
};

// A death as the game's "death" event reports it, with the life it ended (1 for the first).
struct DeathRecord {
  int life = 1;
  int64_t frame = 0;
  double x = 0.0;  // as the event gives it, to a hundredth of a unit
  double y = 0.0;
  std::string trap;
};

// One level played headless in this process in the stand-alone level scene, where a death
// restarts the level half a second later. Everything the scene reads that outlives it (the
// clock, input, random sources, switches) starts afresh, so the same input plays the same run.
class LevelPlay {
 public:
  explicit LevelPlay(const LevelSource& level);
  ~LevelPlay();
  LevelPlay(const LevelPlay&) = delete;
  LevelPlay& operator=(const LevelPlay&) = delete;

  // False when the scene did not build (the reason is logged).
  bool Started() const { return started_; }

  // Runs one frame with these keys held.
  void Step(const HeldKeys& keys);
  // Runs one frame with the replay's input for it.
  void Step(engine::InputReplay& replay);

  // Frames run so far (the first frame is 1).
  int64_t Frame() const;
  // The life being played: 1 + deaths so far.
  int Life() const { return static_cast<int>(deaths_.size()) + 1; }
  const std::vector<DeathRecord>& Deaths() const { return deaths_; }
  // The frame the goal was reached on, if it was.
  std::optional<int64_t> GoalFrame() const { return goalFrame_; }

 private:
  void Apply(const HeldKeys& keys);
  void OnEvent(const nlohmann::json& event);

  std::unique_ptr<engine::Scene> scene_;
  bool started_ = false;
  int watcher_ = 0;
  HeldKeys held_;
  std::vector<DeathRecord> deaths_;
  std::optional<int64_t> goalFrame_;
};

}  // namespace grindleby::tools
