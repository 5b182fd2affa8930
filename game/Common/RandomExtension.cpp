/*
 * Keeps two Mersenne Twister generators, each a function-local static built on first use, and
 * draws inclusive ranges from either through one shared helper. Without a call to SetSeed both
 * start from fixed seeds, so each run repeats the same numbers.
 */
#include "game/Common/RandomExtension.h"

#include <utility>

namespace Scarrow {
namespace {

constexpr uint32_t kDefaultSeed = 20260101u;
// Keeps the cosmetic sequence apart from the gameplay one for the same seed.
constexpr uint32_t kCosmeticSalt = 0x9E3779B9u;

int32_t RangeIncludeMax(std::mt19937& source, int32_t min, int32_t max) {
  // The standard distribution requires min <= max, so a reversed pair such as (7, 2) is swapped
  // first.
  if (min > max) std::swap(min, max);
  return std::uniform_int_distribution<int32_t>(min, max)(source);
}

}  // namespace

std::mt19937& RandomExtension::Gameplay() {
  static std::mt19937 source(kDefaultSeed);
  return source;
}

std::mt19937& RandomExtension::Cosmetic() {
  static std::mt19937 source(kDefaultSeed ^ kCosmeticSalt);
  return source;
}

void RandomExtension::SetSeed(uint32_t seed) {
  Gameplay().seed(seed);
  Cosmetic().seed(seed ^ kCosmeticSalt);
}

int32_t RandomExtension::RandomRangeIncludeMax(int32_t min, int32_t max) { return RangeIncludeMax(Gameplay(), min, max); }

int32_t RandomExtension::CosmeticRangeIncludeMax(int32_t min, int32_t max) {
  return RangeIncludeMax(Cosmetic(), min, max);
}

}  // namespace Scarrow
