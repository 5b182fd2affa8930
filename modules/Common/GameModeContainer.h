#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "framework/CustomUtils/SingletonMono.h"

namespace Ossel {

// Holds the "Managers" container under which the app builds its modules.
class GameModeContainer : public CustomUtils::SingletonMono<GameModeContainer> {
 public:
  // A new empty object "Managers" at the scene root, kept as the container.
  void InitGame();
  // Destroys every module under the container.
  void Clean();
  engine::GameObject* Manager() const { return _managers.Get(); }

  // Destroys each child object of `container`.
  static void DeleteAllChild(engine::Transform* container);

  static void DescribeFields(engine::FieldList<GameModeContainer>& fields);

 private:
  engine::Ref<engine::GameObject> _managers;
};

}  // namespace Ossel
