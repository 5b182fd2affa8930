#pragma once

#include <cstdint>
#include <random>

namespace Scarrow {

// The game's random numbers, from two seedable sources: gameplay (what changes the game's
// state, such as the leaderboard rivals) and cosmetic (effects), so that an effect drawing a
// number never changes what gameplay draws next.
class RandomExtension {
 public:
  // A uniformly random int in min … max, both included, from the gameplay source; the bounds may come in either order.
  static int32_t RandomRangeIncludeMax(int32_t min, int32_t max);
  // The same from the cosmetic source.
  static int32_t CosmeticRangeIncludeMax(int32_t min, int32_t max);

  // Restarts both sources from `seed` (the cosmetic one from a value derived from it).
  static void SetSeed(uint32_t seed);

  static std::mt19937& Gameplay();
  static std::mt19937& Cosmetic();
};

}  // namespace Scarrow
