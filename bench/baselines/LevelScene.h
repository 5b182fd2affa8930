#pragma once

#include <filesystem>

#include "engine/core/Scene.h"

namespace bench {

// The stand-alone level scene of one level, as `grindleby --headless --test-level N` builds it,
// in a temporary data folder that goes with it.
class LevelScene {
 public:
  explicit LevelScene(int level);
  ~LevelScene();
  LevelScene(const LevelScene&) = delete;
  LevelScene& operator=(const LevelScene&) = delete;

  bool loaded() const { return loaded_; }
  engine::Scene& scene() { return scene_; }
  // Runs `frames` frames with no input.
  void Step(int frames);

 private:
  std::filesystem::path folder_;
  engine::Scene scene_;
  bool loaded_ = false;
};

}  // namespace bench
