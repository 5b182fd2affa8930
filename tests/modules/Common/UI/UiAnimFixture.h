#pragma once

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "tests/engine/ui/UiSceneFixture.h"

namespace Ossel::testing {

// A 1080×1920 canvas with an event system, the game's assets, and a clock from frame 0.
struct UiAnimFixture : engine::testing::UiSceneFixture {
  void SetUp() override {
    engine::Time::Reset();
    engine::Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
    UiSceneFixture::SetUp();
  }
  void TearDown() override {
    UiSceneFixture::TearDown();
    engine::Time::Reset();
  }

  // Builds an object tree (the template document form) under the canvas.
  engine::GameObject* Build(nlohmann::json document) {
    auto made = engine::Template::FromJson(std::move(document), "test screen");
    return made ? engine::Instantiate(made, canvasRect()) : nullptr;
  }

  // A UI object `size` wide and high whose lower-left corner is at `min` on the canvas.
  static nlohmann::json Box(const std::string& name, engine::Vector2 min, engine::Vector2 size) {
    return {{"name", name},
            {"id", name},
            {"transform",
             {{"type", "RectTransform"},
              {"fields",
               {{"anchorMin", {0, 0}},
                {"anchorMax", {0, 0}},
                {"pivot", {0.5, 0.5}},
                {"sizeDelta", {size.x, size.y}},
                {"anchoredPosition", {min.x + size.x / 2, min.y + size.y / 2}}}}}}};
  }
};

}  // namespace Ossel::testing
