/*
 * Turns points into a heatmap in two passes over a picture. The first sums a Gaussian blob per
 * point into a grid of floats; the second divides by the highest sum and blends a colour over each
 * pixel that is warm enough. They can't be merged, since the highest sum is known only when all
 * points are in.
 */
#include "tools/levelgallery/Heatmap.h"

#include <algorithm>
#include <cmath>

namespace grindleby::tools {
namespace {

// A blob reaches this many radii; beyond it its weight is under 1 %.
constexpr float kReachInRadii = 3.0f;
// Heat below this share of the hottest place is left undrawn, so the level stays readable.
constexpr float kFaintestShown = 0.03f;
// One lone death shows clearly even beside a pile of them: heat is drawn by its square root.
constexpr float kMinOpacity = 0.35f;
constexpr float kMaxOpacity = 0.85f;

struct Rgb {
  float r, g, b;
};
constexpr Rgb kCool{255.0f, 235.0f, 40.0f};  // yellow
constexpr Rgb kHot{225.0f, 0.0f, 20.0f};     // red

float Channel(uint32_t pixel, int shift) { return static_cast<float>((pixel >> shift) & 0xFF); }

// Mixes red, green and blue towards the colour and keeps the pixel's alpha.
uint32_t Blend(uint32_t pixel, const Rgb& colour, float opacity) {
  auto mix = [opacity](float base, float over) {
    return static_cast<uint32_t>(std::lround(std::clamp(base + (over - base) * opacity, 0.0f, 255.0f)));
  };
  return (mix(Channel(pixel, 24), colour.r) << 24) | (mix(Channel(pixel, 16), colour.g) << 16) |
         (mix(Channel(pixel, 8), colour.b) << 8) | (pixel & 0xFF);
}

}  // namespace

void DrawHeatmap(std::vector<uint32_t>& pixels, int width, int height, const std::vector<PixelPoint>& points,
                 float radius) {
  if (points.empty() || width <= 0 || height <= 0 || radius <= 0.0f ||
      pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
    return;
  }
  std::vector<float> heat(static_cast<size_t>(width) * static_cast<size_t>(height), 0.0f);
  const float reach = radius * kReachInRadii;
  const float twoSigmaSquared = 2.0f * radius * radius;
  for (const PixelPoint& point : points) {
    // The blob's box is cut to the picture; for a point far outside, it comes out empty and the
    // loops don't run.
    const int left = std::max(0, static_cast<int>(std::floor(point.x - reach)));
    const int right = std::min(width - 1, static_cast<int>(std::ceil(point.x + reach)));
    const int top = std::max(0, static_cast<int>(std::floor(point.y - reach)));
    const int bottom = std::min(height - 1, static_cast<int>(std::ceil(point.y + reach)));
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        // Distances are taken from the pixel's centre, hence the half.
        const float dx = static_cast<float>(x) + 0.5f - point.x, dy = static_cast<float>(y) + 0.5f - point.y;
        heat[static_cast<size_t>(y) * width + x] += std::exp(-(dx * dx + dy * dy) / twoSigmaSquared);
      }
    }
  }
  const float hottest = *std::max_element(heat.begin(), heat.end());
  // Points too far off leave no heat, and the division below would be by zero.
  if (hottest <= 0.0f) return;
  for (size_t i = 0; i < heat.size(); ++i) {
    const float share = heat[i] / hottest;
    if (share < kFaintestShown) continue;
    // A share of 0.25 gives t = 0.5: halfway from yellow to red, at an opacity of 0.35 + 0.5 × 0.5
    // = 0.6.
    const float t = std::sqrt(share);
    const Rgb colour{kCool.r + (kHot.r - kCool.r) * t, kCool.g + (kHot.g - kCool.g) * t, kCool.b + (kHot.b - kCool.b) * t};
    pixels[i] = Blend(pixels[i], colour, kMinOpacity + (kMaxOpacity - kMinOpacity) * t);
  }
}

}  // namespace grindleby::tools
