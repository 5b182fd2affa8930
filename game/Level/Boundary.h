#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/FieldList.h"

namespace Scarrow {

// The kill zone under the screen. It places itself from the camera's top edge and its own
// sprite's height; under god mode it is a solid floor instead, following every toggle.
class Boundary : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  static void DescribeFields(engine::FieldList<Boundary>& fields);

 private:
  // With the camera centred on y 0, the upper edge goes on the screen's lower edge.
  void PlaceBelowScreen();
  // A trigger area while god mode is off, a solid body while it is on.
  void OnToggleGodMode(bool isGodMode);

  engine::Ref<engine::Collider2D> _collider;
  bool _isSubscribed = false;
};

}  // namespace Scarrow
