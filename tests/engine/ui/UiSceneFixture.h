#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::testing {

// Writes the pointer events its object receives, as "down", "up", "click", "begin", "drag", "end".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
 public:
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
  std::vector<std::string> events;
};

class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
  void OnDrag(PointerEventData&) override { events.push_back("drag"); }
  void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
  std::vector<std::string> events;
};

// A 1080×1920 screen at scale 1 (canvas units are pixels, y up), a canvas and an event system.
struct UiSceneFixture : ::testing::Test {
  UiSceneFixture() { scene.MakeCurrent(); }
  Scene scene;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;

  void SetUp() override {
    Screen::SetSize(1080, 1920);
    Input::Reset();
    canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    scene.Step();
  }
  void TearDown() override {
    Input::Reset();
    Screen::ClearSize();
  }

  RectTransform* canvasRect() const { return static_cast<RectTransform*>(canvasObject->transform()); }

  // An image whose lower-left corner is at `min` (canvas pixels) with the given size.
  Image* MakeImage(const char* name, Vector2 min, Vector2 size, Transform* parent = nullptr) {
    GameObject* o = GameObject::CreateWith<RectTransform>(name, parent ? parent : canvasRect());
    auto* rt = static_cast<RectTransform*>(o->transform());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    auto* parentRect = dynamic_cast<RectTransform*>(rt->parent());
    Vector2 parentMin = parentRect && parentRect != canvasRect() ? parentRect->GetWorldCorners()[0] : Vector2{};
    rt->SetAnchoredPosition(min - parentMin);
    return o->AddComponent<Image>();
  }

  // Screen point (origin top left) for a canvas point.
  static Vector2 ScreenPoint(Vector2 canvasPoint) { return {canvasPoint.x, 1920.0f - canvasPoint.y}; }

  // One frame with pointer changes injected through the input layer.
  void PointerFrame(int64_t id, Vector2 canvasPoint, bool down) {
    Input::BeginFrame();
    Input::InjectPointer(id, ScreenPoint(canvasPoint), down);
    scene.Step();
  }
  // Frames with no device input.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Input::BeginFrame();
      scene.Step();
    }
  }
  void Tap(Vector2 canvasPoint) {
    events->QueueTap(ScreenPoint(canvasPoint));
    Frames(2);
  }
};

}  // namespace engine::testing
