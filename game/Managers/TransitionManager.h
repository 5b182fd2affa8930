#pragma once

#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldList.h"
#include "framework/CustomUtils/SingletonMono.h"

namespace Scarrow {

// The curtains between levels: two full-height images that meet at x 0 (closed) and part
// to ±OPEN_DISTANCE (open). Calls are not guarded: a new call starts new moves at once.
class TransitionManager : public CustomUtils::SingletonMono<TransitionManager> {
 public:
  static constexpr float DURATION = 1.0f;         // seconds
  static constexpr float OPEN_DISTANCE = 50.0f;   // world units

  // Both curtains to x 0, easing out.
  void Close();
  // Left to −OPEN_DISTANCE and right to +OPEN_DISTANCE, easing in.
  void Open();

  void Start() override;

  static void DescribeFields(engine::FieldList<TransitionManager>& fields);

 private:
  engine::Ref<engine::SpriteRenderer> _leftImg;
  engine::Ref<engine::SpriteRenderer> _rightImg;
};

}  // namespace Scarrow
