#pragma once

#include "engine/resources/FieldList.h"
#include "game/Obstacles/Obstacle.h"

namespace Scarrow {

// Darkens the level when a trigger point fires: the level's darkness sprite (the base's
// `_sprRenderer`) and the soft light around the character fade in together over
// `_fadeDuration` seconds.
//
// The character's light is itself a darkness with a clear window at the character, drawn
// above the level. So that the level's own darkness never covers that window, it is drawn
// behind every piece of the level (DARKNESS_SORTING_ORDER): near the character the pieces
// show against the dark, everywhere else the character's light blacks them out.
class DarkLayer : public Obstacle {
 public:
  // Behind the level's floors, traps and goal; above nothing but the sky.
  static constexpr int DARKNESS_SORTING_ORDER = -100;

  void Start() override;
  void HandlePlayerTriggerPoint() override;
  void OnDestroy() override;

  static void DescribeFields(engine::FieldList<DarkLayer>& f);

 private:
  float _fadeDuration = 1.0f;  // seconds
};

}  // namespace Scarrow
