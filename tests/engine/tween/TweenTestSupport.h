#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween_test {

// A scene with a clean clock; helpers to make objects and note what happened on which frame.
class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() {
    Time::Reset();
    scene.MakeCurrent();
  }
  ~TweenFixture() override { Time::Reset(); }

  Transform* MakeTransform(const char* name = "Tweened") { return GameObject::Create(name)->transform(); }
  TweenManager& tweens() { return scene.GetOrAddSystem<TweenManager>(); }
  // Appends "what@frame" to the event list.
  std::function<void()> Note(std::string what) {
    return [this, what] { events.push_back(what + "@" + std::to_string(Time::frameCount())); };
  }

  Scene scene;
  std::vector<std::string> events;
};

// Something with a colour, like a sprite renderer.
class FakeSprite : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }

 private:
  Color color_{0.2f, 0.4f, 0.6f, 1.0f};
};

// Something with a plain opacity, like a canvas group; not an engine object.
struct FakeGroup {
  float alpha() const { return value; }
  void SetAlpha(float a) { value = a; }
  float value = 1.0f;
};

// Something placed and sized like a UI rectangle.
struct FakeRect {
  Vector2 anchoredPosition() const { return position; }
  void SetAnchoredPosition(Vector2 p) { position = p; }
  Vector2 sizeDelta() const { return size; }
  void SetSizeDelta(Vector2 s) { size = s; }
  Vector2 position{10.0f, 20.0f};
  Vector2 size{100.0f, 50.0f};
};

}  // namespace engine::tween_test
