#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"

namespace engine::resources_test {

// Points the resource root at tests/fixtures/templates for the test and restores it after.
class ResourceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = Resources::Root();
    Resources::SetRoot(std::filesystem::path(GRINDLEBY_TEST_FIXTURE_DIR) / "templates");
    Resources::ClearCache();
  }
  void TearDown() override {
    Resources::ClearCache();
    Resources::SetRoot(savedRoot_);
  }

 private:
  std::filesystem::path savedRoot_;
};

}  // namespace engine::resources_test
