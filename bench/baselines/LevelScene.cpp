/*
 * Builds one level as a stand-alone scene for the benchmarks, starting from reset time and input
 * and with the preferences in a temporary folder named by process id. The destructor closes the
 * preferences before it deletes that folder.
 */
#include "bench/baselines/LevelScene.h"

#include <unistd.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "game/Level/Bootstrap.h"

namespace bench {

LevelScene::LevelScene(int level)
    : folder_(std::filesystem::temp_directory_path() / ("grindleby-bench-level-" + std::to_string(::getpid()))) {
  scene_.MakeCurrent();
  std::filesystem::create_directories(folder_);
  engine::PlayerPrefs::Open(folder_);
  engine::Time::Reset();
  engine::Input::Reset();
  Scarrow::Bootstrap::RequestLevel(level);
  loaded_ = engine::Instantiate(engine::Template::LoadResource("Scenes/TestLevel")) != nullptr;
  Scarrow::Bootstrap::RequestLevel(0);
}

LevelScene::~LevelScene() {
  engine::PlayerPrefs::Close();
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(folder_, ignored);
}

void LevelScene::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine::Input::BeginFrame();
    scene_.Step();
  }
}

}  // namespace bench
