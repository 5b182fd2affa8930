// templateshot: draws one screen template in the 576 x 1024 game area, headless, into a PNG.
//
//   templateshot TEMPLATE OUT.png [--assets DIR] [--zoom N]
//
// TEMPLATE is a resource path ("Ossel/UIKitPreview"); --zoom enlarges every pixel N times.
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/PixelArtPicture.h"
#include "engine/render/PixelGrid.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Screen.h"

namespace {

// Renders one template through SDL's software renderer into an in-memory surface, so no window is
// opened, and saves the result as a PNG. The command line is checked first, and then a single call
// does all the drawing: it builds the template in a temporary current scene, steps it, draws the
// screen layers and reads the pixels back. The exit code is 0 only once the PNG is saved, 1 when
// rendering or saving fails and 2 for bad arguments.
int Shoot(const std::string& templatePath, const std::string& out, int zoom) {
  const int w = engine::PixelGrid::kGameWidth;
  const int h = engine::PixelGrid::kGameHeight;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (renderer == nullptr) {
    std::cerr << "templateshot: no software renderer: " << SDL_GetError() << "\n";
    return 1;
  }
  // Stays 1 on every path except a successful SavePng, so a failed ReadPixels also ends as an
  // error.
  int status = 1;
  {
    // The inner block makes the graphics, scene and template go out of scope while the renderer
    // still exists.
    engine::Graphics graphics(renderer);
    engine::Scene scene;
    engine::Scene::CurrentScope current{scene};
    engine::Screen::SetSize(w, h);
    std::shared_ptr<engine::Template> screen = engine::Template::LoadResource(templatePath);
    if (screen && engine::Instantiate(screen) != nullptr) {
      scene.Step();
      scene.Step();
      graphics.Clear(engine::Color{0.345f, 0.659f, 0.878f, 1.0f});  // the sky of the levels
      graphics.DrawScreenLayers();
      engine::PixelArtPicture picture;
      if (graphics.ReadPixels(picture.pixels)) {
        picture.width = w;
        picture.height = h;
        if (zoom > 1) {
          engine::PixelArtPicture big{w * zoom, h * zoom, std::vector<uint32_t>(static_cast<size_t>(w * zoom) * static_cast<size_t>(h * zoom))};
          // Integer division repeats source pixels without blending: at zoom 3, target columns 0
          // to 2 read source column 0 and 3 to 5 read column 1.
          for (int y = 0; y < big.height; ++y)
            for (int x = 0; x < big.width; ++x)
              big.pixels[static_cast<size_t>(y) * static_cast<size_t>(big.width) + static_cast<size_t>(x)] =
                  picture.pixels[static_cast<size_t>(y / zoom) * static_cast<size_t>(w) + static_cast<size_t>(x / zoom)];
          picture = std::move(big);
        }
        if (picture.SavePng(out)) status = 0;
      }
    } else {
      std::cerr << "templateshot: cannot build " << templatePath << " (see the log lines above)\n";
    }
    engine::Screen::ClearSize();
  }
  engine::Texture::ForgetRenderer(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string templatePath, out;
  int zoom = 1;
  for (size_t i = 0; i < args.size(); ++i) {
    // An option given last, with no value after it, fails this test and is taken as a positional
    // argument.
    if (args[i] == "--assets" && i + 1 < args.size()) {
      engine::Resources::SetRoot(args[++i]);
    } else if (args[i] == "--zoom" && i + 1 < args.size()) {
      // atoi yields 0 for text that is not a number, which the range check below rejects.
      zoom = std::atoi(args[++i].c_str());
    } else if (templatePath.empty()) {
      templatePath = args[i];
    } else if (out.empty()) {
      out = args[i];
    } else {
      // A third positional argument empties the path to force the usage message.
      templatePath.clear();
      break;
    }
  }
  if (templatePath.empty() || out.empty() || zoom < 1 || zoom > 8) {
    std::cerr << "usage: templateshot TEMPLATE OUT.png [--assets DIR] [--zoom 1-8]\n";
    return 2;
  }
  engine::Log::SetConsoleEnabled(true);
  return Shoot(templatePath, out, zoom);
}
