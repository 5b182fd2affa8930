// Replays and recordings of taps on screens: touches, clicks on buttons by name, and click
// lines that find nothing to click.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/InputReplay.h"
#include "engine/ui/EventSystem.h"
#include "framework/Common/UI/UIManager.h"
#include "tests/framework/UI/ScreenFixture.h"

namespace grindleby::testing {
namespace {

struct PlayedRun {
  std::vector<nlohmann::json> events;  // button_clicked and screen_closed, frames from the replay's start
  std::vector<std::string> skipped;    // the log lines of clicks that clicked nothing
  std::string recording;
};

// The replays below touch "@" for the buttons' centre: the middle of the harness's screen.
std::string AtCentre(std::string text) {
  for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@')) text.replace(at, 1, "540 960");
  return text;
}

// Three recording screens in the Mid layer, C in front of B in front of A, each with a
// button "Close" at the centre; then `replay` is played for 30 frames while it is recorded.
PlayedRun PlayOverThreeScreens(const std::string& replay) {
  PlayedRun run;
  GameHarness harness;
  const std::string screen = ReadFixture("RecordingScreen.json");
  for (const char* name : {"A", "B", "C"}) harness.WriteAsset("TestScreens/" + std::string(name) + ".json", screen);
  if (!harness.BootMain()) return run;
  for (const char* name : {"A", "B", "C"}) {
    if (!Plenth::Common::UI::UIManager::Instance()->ShowUIOnTop<RecordingScreen>("TestScreens/" + std::string(name), false, 1)) {
      ADD_FAILURE() << "screen " << name << " not shown";
    }
  }
  harness.Step();
  engine::Vector2 centre;
  EXPECT_TRUE(engine::EventSystem::ScreenCentreOf(harness.Find("Close"), centre));
  EXPECT_EQ(centre, engine::Vector2(540, 960)) << "the replays touch the buttons' centre";

  const std::filesystem::path file = harness.DataFolder() / "recorded.replay";
  engine::InputRecorder recorder;
  EXPECT_TRUE(recorder.Open(file));
  const int64_t start = harness.Frame();
  int64_t frame = 0;
  EXPECT_TRUE(harness.Play(replay, 30, [&] { recorder.Capture(++frame); }));
  recorder.Close();
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  run.recording = text.str();
  for (nlohmann::json event : harness.Events()) {
    const std::string name = event.value("event", "");
    if (name != "button_clicked" && name != "screen_closed") continue;
    event["frame"] = event.value("frame", int64_t{0}) - start;
    run.events.push_back(std::move(event));
  }
  for (const std::string& line : harness.Log().Lines()) {
    if (line.find("[Replay]") != std::string::npos) run.skipped.push_back(line);
  }
  return run;
}

TEST(UiClickReplay, ARecordedRunOfTouchesAndClicksPlaysBackToTheSameEvents) {
  const std::string played = AtCentre(
      "3 touch @ down\n5 touch @ up\n"  // closes C; its name and path also find A's button
      "8 click Close\n"                              // A's button, under B: nothing is clicked
      "12 touch @ down\n13 touch @ up\n"  // closes B, again a touch
      "16 click Close\n"                             // A's button, now on top
      "18 click Nowhere\n"
      "20 touch 10 10 down\n21 touch 10 10 up\n"      // on nothing
      "22 press Escape\n23 release Escape\n");
  const PlayedRun first = PlayOverThreeScreens(played);
  const std::vector<nlohmann::json> expected = {
      {{"frame", 5}, {"event", "button_clicked"}, {"name", "Close"}},
      {{"frame", 5}, {"event", "screen_closed"}, {"path", "TestScreens/C"}},
      {{"frame", 13}, {"event", "button_clicked"}, {"name", "Close"}},
      {{"frame", 13}, {"event", "screen_closed"}, {"path", "TestScreens/B"}},
      {{"frame", 16}, {"event", "button_clicked"}, {"name", "Close"}},
      {{"frame", 16}, {"event", "screen_closed"}, {"path", "TestScreens/A"}},
  };
  EXPECT_EQ(first.events, expected);
  ASSERT_EQ(first.skipped.size(), 2u);
  EXPECT_NE(first.skipped[0].find("Line 3, frame 8: click \"Close\" skipped: no visible, interactable button (the "
                                  "button is hidden or covered)"),
            std::string::npos)
      << first.skipped[0];
  EXPECT_NE(first.skipped[1].find("Line 7, frame 18: click \"Nowhere\" skipped"), std::string::npos)
      << first.skipped[1];
  // The unambiguous click is kept by name, the ambiguous ones and the touch on nothing as touches.
  EXPECT_EQ(first.recording,
            AtCentre("# Grindleby input recording: <frame> press|release <key>, touch <x> <y> down|up, click <name>\n"
            "3 touch @ down\n5 touch @ up\n12 touch @ down\n13 touch @ up\n"
            "16 click Close\n20 touch 10 10 down\n21 touch 10 10 up\n22 press Escape\n23 release Escape\n"));

  const PlayedRun second = PlayOverThreeScreens(first.recording);
  EXPECT_EQ(second.events, first.events);
  EXPECT_TRUE(second.skipped.empty()) << second.skipped.front();
  EXPECT_EQ(second.recording, first.recording);
}

TEST(UiClickReplay, ATouchThatClicksAUniquelyNamedButtonIsRecordedAsTheClick) {
  const PlayedRun run = PlayOverThreeScreens(AtCentre(
      "2 click Main/UIRoot/GameRect/Mid/RecordingScreen/Close\n"  // a path: the first screen's, under the others
      "4 touch @ down\n6 touch @ up\n"
      "8 touch @ down\n9 touch @ up\n"
      "11 touch @ down\n12 touch @ up\n"));
  // C and B close by touches that stay touches; the last, on the only button left, is a click.
  EXPECT_EQ(run.recording,
            AtCentre("# Grindleby input recording: <frame> press|release <key>, touch <x> <y> down|up, click <name>\n"
            "4 touch @ down\n6 touch @ up\n8 touch @ down\n9 touch @ up\n12 click Close\n"));
  ASSERT_EQ(run.skipped.size(), 1u);
  EXPECT_NE(run.skipped[0].find("frame 2: click \"Main/UIRoot/GameRect/Mid/RecordingScreen/Close\" skipped"),
            std::string::npos);
  EXPECT_EQ(run.events.size(), 6u);
}

}  // namespace
}  // namespace grindleby::testing
