#include "modules/MenuLoading/Manager/LoadingUIManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "game/Managers/TransitionManager.h"
#include "modules/MenuLoading/UIController/LoadingTextAnimation.h"
#include "tests/modules/MenuHome/MenuFlow.h"

namespace grindleby::testing {
namespace {

class LoadingTest : public MenuFlowTest {
 protected:
  // The main scene without its SDK bridge: no service will ever report ready.
  void RemoveTheBridge() {
    std::ifstream in(std::string(GRINDLEBY_TEST_ASSET_DIR) + "/Scenes/Main.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    auto& children = scene["children"];
    const size_t before = children.size();
    for (auto it = children.begin(); it != children.end(); ++it) {
      if (it->value("name", "") == "WextorBridge") {
        children.erase(it);
        break;
      }
    }
    ASSERT_EQ(children.size(), before - 1);
    game_.WriteAsset("Scenes/Main.json", scene.dump());
  }
  float LeftCurtainX() const {
    engine::GameObject* curtain = game_.Find("LeftCurtain");
    return curtain != nullptr ? curtain->transform()->position().x : -1000.0f;
  }
};

// From the frame the services are ready (or the wait gives up), the loading screen stays the
// hold and then the closed curtains; it goes in the frame the menu comes.
TEST_F(LoadingTest, TheMenuComesAfterTheHoldAndTheClosedCurtains) {
  struct Case {
    const char* name;
    bool withBridge;
  };
  const std::string gaveUp = "did not report ready";
  for (const Case c : {Case{"services that report ready", true}, Case{"no services at all", false}}) {
    SCOPED_TRACE(c.name);
    if (!c.withBridge) {
      game_.ReplaceScene();
      RemoveTheBridge();
    }
    // The first frame of this boot.
    const int64_t start = game_.Frame() + 1;
    const int gaveUpBefore = game_.Log().Count(gaveUp);
    ASSERT_TRUE(game_.BootMain());
    // The left curtain's x at the end of each frame until the menu came.
    std::map<int64_t, float> curtain;
    const int stepped = game_.StepUntil(
        [&] {
          curtain[game_.Frame()] = LeftCurtainX();
          return Menu() != nullptr;
        },
        kLongestLoadingFrames);
    ASSERT_GE(stepped, 0);

    const int loading = FrameOf("screen_shown", "Ossel/LoadingUI", start);
    const int menu = FrameOf("screen_shown", "Ossel/MainMenuUI", start);
    EXPECT_EQ(loading, start);
    EXPECT_EQ(FrameOf("screen_closed", "Ossel/LoadingUI", start), menu);
    if (c.withBridge) {
      const int ready = FrameOf("services_ready", {}, start);
      ASSERT_GT(ready, 0) << "the hub never reported the services ready";
      EXPECT_GE(menu - ready, kHoldFrames + kCurtainFrames);
      EXPECT_LE(menu - ready, kHoldFrames + kCurtainFrames + 1);
      EXPECT_EQ(game_.Log().Count(gaveUp), gaveUpBefore);
    } else {
      EXPECT_EQ(FrameOf("services_ready", {}, start), -1);
      const int timeout = static_cast<int>(Ossel::LoadingUIManager::READY_TIMEOUT * 60);
      EXPECT_GE(menu - loading, timeout + kHoldFrames + kCurtainFrames);
      EXPECT_LE(menu - loading, timeout + kHoldFrames + kCurtainFrames + 1);
      EXPECT_EQ(game_.Log().Count(gaveUp), gaveUpBefore + 1);
    }
    // Open through the hold, shut over the second before the menu.
    EXPECT_FLOAT_EQ(curtain[menu - kCurtainFrames - 1], -Scarrow::TransitionManager::OPEN_DISTANCE);
    EXPECT_NEAR(curtain[menu - 1], 0.0f, 0.05f);
    EXPECT_EQ(Ossel::LoadingUIManager::Instance()->UI(), nullptr);
  }
}

// "Loading" gains a dot a little more than every half second, up to three, then starts again.
TEST_F(LoadingTest, TheLoadingTextCyclesThroughFourStates) {
  ASSERT_TRUE(game_.BootMain());
  auto* animation = game_.FindFirst<Scarrow::LoadingTextAnimation>();
  ASSERT_NE(animation, nullptr);
  auto* text = animation->gameObject()->GetComponent<engine::Text>();
  ASSERT_NE(text, nullptr);
  struct Change {
    std::string text;
    int64_t frame;
  };
  std::vector<Change> changes{{text->text(), game_.Frame()}};
  for (int i = 0; i < 140; ++i) {
    game_.Step();
    if (text->text() != changes.back().text) changes.push_back({text->text(), game_.Frame()});
  }
  ASSERT_GE(changes.size(), 5u);
  const std::vector<std::string> expected = {"Loading", "Loading.", "Loading..", "Loading...", "Loading"};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(changes[i].text, expected[i]) << "state " << i;
  for (size_t i = 1; i < changes.size(); ++i) {
    const int64_t frames = changes[i].frame - changes[i - 1].frame;
    // The first state counts down from the screen's first frame, the later ones from the frame after their change.
    EXPECT_GE(frames, i == 1 ? 30 : 31) << "change " << i;
    EXPECT_LE(frames, 32) << "change " << i;
  }
}

}  // namespace
}  // namespace grindleby::testing
