#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "game/Leaderboard/LeaderboardPresetSO.h"

namespace grindleby::testing {

// A leaderboard preset with the given fields, read through the real data-asset loader from a
// folder of its own; the game's assets are the root again afterwards.
inline std::shared_ptr<Scarrow::LeaderboardPresetSO> LoadPreset(const nlohmann::json& fields) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("grindleby-preset-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  std::ofstream(root / "Preset.json", std::ios::trunc)
      << nlohmann::json{{"type", "LeaderboardPresetSO"}, {"fields", fields}}.dump();
  engine::Resources::SetRoot(root);
  auto preset = engine::Resources::LoadAsset<Scarrow::LeaderboardPresetSO>("Preset");
  engine::Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
  std::filesystem::remove_all(root);
  EXPECT_NE(preset, nullptr);
  return preset;
}

}  // namespace grindleby::testing
