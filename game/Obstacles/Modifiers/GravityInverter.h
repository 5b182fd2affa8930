#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/FieldList.h"

namespace Scarrow {

// Sets the character's gravity to up (`_isInvertGravity` true) or back to down (false) as
// it enters; it stays in place and acts every time.
class GravityInverter : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  static void DescribeFields(engine::FieldList<GravityInverter>& f);

 private:
  bool _isInvertGravity = true;
};

}  // namespace Scarrow
