#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/FieldList.h"

namespace Scarrow {

// Single use: shakes the camera and swaps the character's left and right
// (`_isInvertedControl` true) or puts them back (false) as it enters, then is gone.
class DirectionInverter : public engine::Component {
 public:
  static constexpr float SHAKE_INTENSITY = 3.5f;
  static constexpr float SHAKE_FREQUENCY = 2.0f;
  static constexpr float SHAKE_DURATION = 0.2f;  // seconds

  void OnTriggerEnter2D(engine::Collider2D* other) override;

  static void DescribeFields(engine::FieldList<DirectionInverter>& f);

 private:
  bool _isInvertedControl = true;
};

}  // namespace Scarrow
