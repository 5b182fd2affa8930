#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Screen.h"
#include "tests/harness/GameHarness.h"
#include "tests/framework/UI/RecordingScreen.h"

namespace grindleby::testing {

inline std::string ReadFixture(std::string_view name) {
  std::ifstream in(std::string(GRINDLEBY_TEST_FIXTURE_DIR) + "/screens/" + std::string(name));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The main scene booted with three recording screens at "TestScreens/A", "B" and "C", and
// without the loading screen and the menu after it.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string screen = ReadFixture("RecordingScreen.json");
    ASSERT_FALSE(screen.empty());
    for (const char* name : {"A", "B", "C"}) harness.WriteAsset("TestScreens/" + std::string(name) + ".json", screen);
    ASSERT_TRUE(harness.BootMainWithoutMenus());
    manager = Plenth::Common::UI::UIManager::Instance();
    ASSERT_NE(manager, nullptr);
    RecordingScreen::Journal().clear();
  }

  // Emulated insets are the engine's, not the harness's: put them back for the next test.
  void TearDown() override { engine::Screen::SetEmulatedInsets({}); }

  RecordingScreen* Show(std::string_view name, bool overlap, int layer) {
    return manager->ShowUIOnTop<RecordingScreen>("TestScreens/" + std::string(name), overlap, layer);
  }
  // Takes what the journal holds and empties it.
  static std::vector<std::string> TakeJournal() { return std::exchange(RecordingScreen::Journal(), {}); }

  GameHarness harness;
  Plenth::Common::UI::UIManager* manager = nullptr;
};

}  // namespace grindleby::testing
