#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldList.h"

namespace Scarrow {

// Base of every triggered level object: traps, movers and field modifiers. A trigger point
// calls HandlePlayerTriggerPoint; a sequencer waits on IsActionDone.
class Obstacle : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<Obstacle>& fields);

  // What the object does when a trigger point fires for it; nothing here.
  virtual void HandlePlayerTriggerPoint() {}

  bool IsActionDone() const { return _isActionDone; }
  void SetIsActionDone(bool done) { _isActionDone = done; }

 protected:
  engine::Ref<engine::SpriteRenderer> _sprRenderer;
  engine::Color _color = engine::Color::White();
  bool _isActionDone = false;
};

}  // namespace Scarrow
