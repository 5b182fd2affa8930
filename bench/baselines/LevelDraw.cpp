// Drawing one frame of a level on the software target, the way the windowed game draws it.
//   bench_draw LEVEL FRAMES [--dark] [--raw]
// --dark switches the level's darkness on (with the duck turned left, so its light is mirrored);
// --raw draws the same sprites straight through SDL instead of through our renderer, the floor.
// Count the instructions of bench_draw_frames alone (callgrind --toggle-collect) and divide by FRAMES.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bench/baselines/LevelScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "game/Obstacles/Modifiers/DarkLayer.h"

namespace {

// Every visible sprite as a plain SDL copy, in the same order, with SDL's own mirroring.
void DrawRaw(engine::Display& display) {
  SDL_Renderer* renderer = display.graphics().renderer();
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  const engine::Affine2D toScreen = camera->WorldToScreenMatrix({static_cast<float>(w), static_cast<float>(h)});
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  std::vector<engine::SpriteRenderer*> sprites;
  for (engine::SpriteRenderer* r : engine::SpriteRenderer::All()) {
    if (r->sprite() && r->isActiveAndEnabled() && r->color().a > 0.0f) sprites.push_back(r);
  }
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](auto* a, auto* b) { return a->sortingOrder() < b->sortingOrder(); });
  for (engine::SpriteRenderer* r : sprites) {
    std::array<engine::Vector2, 4> corners;
    if (!r->GetWorldCorners(corners)) continue;
    for (auto& c : corners) c = toScreen.Apply(c);
    const float x0 = std::min(corners[0].x, corners[1].x), x1 = std::max(corners[0].x, corners[1].x);
    const float y0 = std::min(corners[0].y, corners[3].y), y1 = std::max(corners[0].y, corners[3].y);
    int flip = SDL_FLIP_NONE;
    if (corners[1].x < corners[0].x) flip |= SDL_FLIP_HORIZONTAL;
    if (corners[3].y < corners[0].y) flip |= SDL_FLIP_VERTICAL;
    const engine::Sprite& sprite = *r->sprite();
    SDL_Texture* texture = sprite.texture()->GetSdlTexture(renderer);
    const engine::RectInt s = sprite.rect();
    const SDL_Rect source{s.x, s.y, s.w, s.h};
    const SDL_FRect target{x0, y0, x1 - x0, y1 - y0};
    const engine::Color c = r->color();
    SDL_SetTextureColorMod(texture, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                           static_cast<Uint8>(c.b * 255));
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(c.a * 255));
    SDL_RenderCopyExF(renderer, texture, &source, &target, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
}

}  // namespace

extern "C" __attribute__((noinline)) void bench_draw_frames(engine::Display* display, int frames, bool raw) {
  for (int i = 0; i < frames; ++i) {
    if (raw) {
      display->BeginFrame();
      DrawRaw(*display);
      display->EndFrame();
    } else {
      display->RenderFrame();
    }
  }
}

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_draw LEVEL FRAMES [--dark] [--raw]\n");
    return 2;
  }
  const int level = std::atoi(argv[1]);
  const int frames = std::atoi(argv[2]);
  bool dark = false, raw = false;
  for (int i = 3; i < argc; ++i) {
    dark = dark || std::strcmp(argv[i], "--dark") == 0;
    raw = raw || std::strcmp(argv[i], "--raw") == 0;
  }
  bench::LevelScene scene(level);
  std::unique_ptr<engine::Display> display = engine::Display::OpenHeadless();
  if (!scene.loaded() || !display) {
    std::fprintf(stderr, "bench_draw: level %d or the display did not load\n", level);
    return 1;
  }
  scene.Step(30);
  // Turned left, as a duck walking back: its light (a child) is mirrored with it.
  engine::Input::InjectKey(engine::Key::A, true);
  scene.Step(4);
  engine::Input::InjectKey(engine::Key::A, false);
  scene.Step(30);
  int darkLayers = 0;
  if (dark) {
    for (engine::SpriteRenderer* r : engine::SpriteRenderer::All()) {
      if (auto* layer = r->GetComponent<Scarrow::DarkLayer>()) {
        layer->HandlePlayerTriggerPoint();
        ++darkLayers;
      }
    }
    scene.Step(60);  // the fade
  }
  display->RenderFrame();  // uploads the textures
  bench_draw_frames(display.get(), frames, raw);
  std::printf("level %d%s%s: %d dark layers, %d sprites drawn\n", level, dark ? " dark" : "", raw ? " raw" : "",
              darkLayers, static_cast<int>(engine::SpriteRenderer::All().size()));
  return 0;
}
