/*
 * Gives each save-data test its own scene, a fixed clock and an empty folder with the preference
 * store open on it. The scene is made current before MakeManager creates objects, and the store is
 * closed before its folder is deleted.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "framework/Common/Storage/EncryptionUtil.h"
#include "game/SaveData/SaveDataManager.h"

namespace grindleby::testing {

inline std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // the caller opens the file.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A save-data manager over a preference store in a fresh folder, at a fixed time in UTC.
class SaveDataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_.MakeCurrent();
    // Stored dates are text in local time, so the zone must be fixed for exact comparisons.
    setenv("TZ", "UTC", 1);
    tzset();
    // The process id and test name keep runs side by side apart.
    folder_ = std::filesystem::temp_directory_path() /
              ("grindleby-save-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::PlayerPrefs::Open(folder_);
  }
  void TearDown() override {
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(folder_);
  }
  Scarrow::SaveDataManager* MakeManager() {
    return engine::GameObject::Create("SaveDataManager")->AddComponent<Scarrow::SaveDataManager>();
  }
  // Closes the store and opens it again from disk, as a new run of the game would.
  void Reopen() {
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(folder_);
  }
  static std::string StoredJson() {
    auto text = Plenth::Common::EncryptionUtil::Decrypt(engine::PlayerPrefs::GetString("Scarrow_UserData"));
    return text.value_or("<undecodable>");
  }

  // Declared before scene_, so it is destroyed after the scene.
  engine::ManualWallClock clock_{1798033509};  // 2026-12-23 13:45:09 UTC
  engine::Scene scene_;
  std::filesystem::path folder_;
};

}  // namespace grindleby::testing
