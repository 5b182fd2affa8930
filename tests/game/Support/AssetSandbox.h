#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

namespace grindleby::testing {

// A private copy of the game's assets and an empty data folder for one test, so a test can
// add or remove content; the asset root, the preference store, the clock and input are put
// back when it ends.
class AssetSandbox {
 public:
  AssetSandbox() {
    folder_ = std::filesystem::temp_directory_path() /
              ("grindleby-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "data");
    std::filesystem::copy(GRINDLEBY_TEST_ASSET_DIR, folder_ / "assets", std::filesystem::copy_options::recursive);
    engine::Resources::SetRoot(folder_ / "assets");
    engine::PlayerPrefs::Open(folder_ / "data");
    engine::Time::Reset();
    engine::Input::Reset();
  }
  ~AssetSandbox() {
    engine::PlayerPrefs::Close();
    engine::Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
    engine::Input::Reset();
    std::filesystem::remove_all(folder_);
  }
  AssetSandbox(const AssetSandbox&) = delete;
  AssetSandbox& operator=(const AssetSandbox&) = delete;

  // Writes `text` to the asset file `relative` ("Levels/Level_42.json") and forgets cached resources.
  void Write(std::string_view relative, std::string_view text) const {
    const std::filesystem::path file = folder_ / "assets" / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::trunc) << text;
    engine::Resources::ClearCache();
  }
  void Remove(std::string_view relative) const {
    std::filesystem::remove(folder_ / "assets" / relative);
    engine::Resources::ClearCache();
  }

 private:
  std::filesystem::path folder_;
};

// One frame as the app runs it: input first, then the scene.
template <class Scene>
void StepFrames(Scene& scene, int frames = 1) {
  for (int i = 0; i < frames; ++i) {
    engine::Input::BeginFrame();
    scene.Step();
  }
}

}  // namespace grindleby::testing
