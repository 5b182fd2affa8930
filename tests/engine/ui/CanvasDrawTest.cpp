// Needs the render branch (Graphics::Clear, DrawScreenLayers, ReadPixels): rename to .cpp once it is merged.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// The test draws two frames into a memory surface with SDL's software renderer and reads single
// pixels back. The first frame shows a plain panel and a label. The second reuses the same objects
// under a half-transparent group and a clipping mask.
TEST(CanvasDraw, ImagesClipsAndTextReachThePixels) {
  // The surface is a tenth of 1080×1920 in both directions, so canvas units turn into pixels by
  // dividing by ten.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_RGBA8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    Graphics graphics(renderer);
    Scene scene;
    scene.MakeCurrent();
    Screen::ClearSize();
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();  // 108 wide → scale 0.1
    RectTransform* panel = testing::MakeRect("Panel", root->transform());
    // UI coordinates grow upwards while pixel rows grow downwards, so this quarter fills rows 96
    // to 191. Row 180 therefore crosses it, with x = 10 inside and x = 80 outside.
    panel->SetAnchors({0, 0}, {0.5f, 0.5f});  // lower-left quarter: 54×96 pixels
    panel->SetSizeDelta({0, 0});
    Image* red = panel->gameObject()->AddComponent<Image>();
    red->SetColor({1, 0, 0, 1});
    RectTransform* label = testing::MakeRect("Label", root->transform());
    label->Stretch();
    auto* text = label->gameObject()->AddComponent<Text>();
    // At scale 0.1 this is about 20 pixels high, enough ink for the count below.
    text->SetFontSize(200);
    text->SetText("HI");
    scene.Step();
    graphics.Clear(Color::Black());
    graphics.DrawScreenLayers();
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(graphics.ReadPixels(pixels));
    // The shift drops the low alpha byte and leaves 0xRRGGBB.
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 108 + static_cast<size_t>(x)] >> 8; };
    EXPECT_EQ(at(10, 180), 0xFF0000u);
    EXPECT_EQ(at(80, 180), 0x000000u);
    int lit = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) lit += at(x, y) != 0 ? 1 : 0;
    EXPECT_GT(lit, 30);  // "HI" at the top left

    // Half alpha through a group, and a mask that hides the panel's right half.
    root->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* mask = testing::MakeRect("Mask", root->transform());
    // The mask is 27 pixels wide and the panel 54, so x = 10 shows and x = 40 is cut off.
    mask->SetAnchors({0, 0}, {0.25f, 1});
    mask->SetSizeDelta({0, 0});
    mask->gameObject()->AddComponent<RectMask2D>();
    panel->SetParent(mask, false);
    panel->SetAnchors({0, 0}, {2, 0.5f});  // twice the mask's width
    scene.Step();
    graphics.Clear(Color::Black());
    graphics.DrawScreenLayers();
    ASSERT_TRUE(graphics.ReadPixels(pixels));
    // Half of 255 over black is 127.5; the tolerance absorbs rounding.
    EXPECT_NEAR(static_cast<int>(at(10, 180) >> 16), 128, 2);
    EXPECT_EQ(at(40, 180), 0x000000u) << std::hex << at(40, 180) << " mask " << mask->WorldRect().width << " panel "
                                      << panel->WorldRect().x << "," << panel->WorldRect().width;
  }
  // The inner block has ended, so the graphics and the scene are gone before their renderer. The
  // surface goes last because the renderer draws into it.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine
