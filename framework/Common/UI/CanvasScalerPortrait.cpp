/*
 * Polls the screen size and the safe area on each Update and redoes the canvas match or the layout
 * only when the value differs from the one last seen. Awake fetches the two components and runs a
 * first pass at once. The rectangles moved here belong to the UIManager singleton, so nothing is
 * done or remembered until that instance exists.
 */
#include "framework/Common/UI/CanvasScalerPortrait.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Screen.h"
#include "framework/Common/UI/CanvasScalerLandscape.h"
#include "framework/Common/UI/UIManager.h"

namespace Plenth::Common::UI {

void CanvasScalerPortrait::DescribeFields(engine::FieldList<CanvasScalerPortrait>& fields) {
  fields.Field("NoSafeArea", &CanvasScalerPortrait::NoSafeArea)
      .Field("DesignRatio", &CanvasScalerPortrait::DesignRatio)
      .Field("useEditorSafeArea", &CanvasScalerPortrait::useEditorSafeArea)
      .Field("ShouldShowSafeRects", &CanvasScalerPortrait::ShouldShowSafeRects);
}

void CanvasScalerPortrait::Awake() {
  canvas_ = GetComponent<engine::Canvas>();
  canvasScaler_ = GetComponent<engine::CanvasScaler>();
  Update();
}

void CanvasScalerPortrait::Update() {
  if (UIManager::Instance() == nullptr) return;
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  if (width != lastScreenWidth_ || height != lastScreenHeight_) {
    lastScreenWidth_ = width;
    lastScreenHeight_ = height;
    // The design ratio 9:16 is 0.5625. A 1536 by 2048 screen (0.75) is wider and gets 1, a 1080 by
    // 2400 screen (0.45) gets 0.
    if (canvasScaler_) canvasScaler_->matchWidthOrHeight = MatchFor(width, height, DesignRatio);
  }
  const engine::Rect safeArea = NoSafeArea ? engine::Rect{} : engine::Screen::safeArea();
  if (safeArea == lastSafeArea_) return;
  lastSafeArea_ = safeArea;
  ApplySafeArea(safeArea);
}

void CanvasScalerPortrait::ApplySafeArea(const engine::Rect& safeArea) {
  UIManager* manager = UIManager::Instance();
  engine::Canvas* canvas = manager->MainCanvas() ? manager->MainCanvas() : canvas_.Get();
  if (canvas == nullptr) return;
  const engine::Vector2 pixels = canvas->pixelSize();
  if (pixels.x <= 0.0f || pixels.y <= 0.0f) return;
  if (engine::RectTransform* game = manager->GameRect()) {
    // Anchors are fractions of the canvas's pixel size. On a 1000 by 2000 canvas, a safe area at
    // (0, 100) sized 1000 by 1800 gives (0, 0.05) to (1, 0.95). The zero offsets then put the
    // edges exactly on the anchors.
    game->SetAnchors({safeArea.x / pixels.x, safeArea.y / pixels.y},
                     {(safeArea.x + safeArea.width) / pixels.x, (safeArea.y + safeArea.height) / pixels.y});
    game->SetOffsetMin({0.0f, 0.0f});
    game->SetOffsetMax({0.0f, 0.0f});
  }
  ShouldShowSafeRects = safeArea.y > 0.0f;
  engine::RectTransform* top = manager->TopSafeRect();
  engine::RectTransform* bottom = manager->BottomSafeRect();
  if (top != nullptr) top->gameObject()->SetActive(ShouldShowSafeRects);
  if (bottom != nullptr) bottom->gameObject()->SetActive(ShouldShowSafeRects);
  if (!ShouldShowSafeRects) return;
  if (bottom != nullptr) {
    bottom->SetAnchors({0.0f, 0.0f}, {1.0f, safeArea.y / pixels.y});
    bottom->SetOffsetMin({0.0f, 0.0f});
    bottom->SetOffsetMax({0.0f, 0.0f});
  }
  if (top != nullptr) {
    // The top bar takes what is left above the safe area, in the same example 0.95 to 1 of the
    // height.
    top->SetAnchors({0.0f, (safeArea.y + safeArea.height) / pixels.y}, {1.0f, 1.0f});
    top->SetOffsetMin({0.0f, 0.0f});
    top->SetOffsetMax({0.0f, 0.0f});
  }
}

}  // namespace Plenth::Common::UI

GRINDLEBY_COMPONENT(Plenth::Common::UI::CanvasScalerPortrait)
