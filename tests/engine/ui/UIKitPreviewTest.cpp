/*
 * Loads a whole screen template from the asset folder, draws one frame of it in software at the
 * game's own size and compares single pixels with known colours. It needs the asset root, screen
 * size and current scene in place before the template is loaded, and a log capture around all of
 * it turns any logged line into a failure.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/PixelGrid.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// The example screen of the kit builds without a log line (every sprite and glyph it names
// exists) and its pieces land on the art-pixel grid where the template puts them.
TEST(UIKitPreview, BuildsCleanlyAndDrawsThePiecesOnTheArtPixelGrid) {
  const int w = PixelGrid::kGameWidth, h = PixelGrid::kGameHeight;
  // The resource root is shared by the whole process, so it is put back at the end for the tests
  // that follow.
  const std::filesystem::path savedRoot = Resources::Root();
  Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    // Declared first in the block, so it also catches lines logged while the graphics, the
    // template and its objects are being set up.
    LogCapture log;
    Graphics graphics(renderer);
    Scene scene;
    Scene::CurrentScope current{scene};
    Screen::SetSize(w, h);
    std::shared_ptr<Template> preview = Template::LoadResource("Ossel/UIKitPreview");
    ASSERT_NE(preview, nullptr);
    // Loading only yields the template; the objects come into being here, in the current scene,
    // and are then stepped once before drawing.
    ASSERT_NE(Instantiate(preview), nullptr);
    scene.Step();
    graphics.Clear(Color::Black());
    graphics.DrawScreenLayers();
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(graphics.ReadPixels(pixels));
    // The shift drops the alpha byte, leaving 0xRRGGBB as in the probe table.
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] >> 8; };
    struct Probe {
      const char* what;
      int x, y;
      uint32_t rgb;
    };
    // The probes use EXPECT, so one run reports every pixel that is off, each with its description
    // and the colour found.
    for (const Probe& p : {Probe{"the L of LEVEL 12, 8 pixels a font pixel", 19, 40, 0xFFFFFFu},
                           Probe{"left of it", 14, 40, 0x000000u},
                           Probe{"the primary button's face", 20, 418, 0x5FCD5Fu},
                           Probe{"its shade, two art pixels above its foot", 40, 430, 0x38A048u},
                           Probe{"the pressed frame: face where the shade was", 40, 486, 0x5FCD5Fu},
                           Probe{"the pressed frame's one shade row", 40, 490, 0x38A048u},
                           Probe{"the home icon's outline at its roof", 25, 681, 0x1A1C2Cu}}) {
      EXPECT_EQ(at(p.x, p.y), p.rgb) << p.what << std::hex << " got " << at(p.x, p.y);
    }
    // Checked after drawing, so lines logged during the step or the draw count too.
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
    Screen::ClearSize();
  }
  Texture::ForgetRenderer(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  Resources::SetRoot(savedRoot);
}

}  // namespace
}  // namespace engine
