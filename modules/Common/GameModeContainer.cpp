/*
 * Creates and empties the parent object that modules are instantiated under. Manager gives that
 * object once InitGame has run; Clean destroys the children but keeps the container itself.
 */
#include "modules/Common/GameModeContainer.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"

namespace Ossel {

void GameModeContainer::DescribeFields(engine::FieldList<GameModeContainer>& fields) {
  fields.Field("_managers", &GameModeContainer::_managers);
}

void GameModeContainer::InitGame() { _managers = engine::GameObject::Create("Managers"); }

void GameModeContainer::Clean() {
  if (_managers) DeleteAllChild(_managers->transform());
}

void GameModeContainer::DeleteAllChild(engine::Transform* container) {
  if (container == nullptr) return;
  // The list is copied first, so destroying children cannot disturb the loop.
  const std::vector<engine::Transform*> children = container->children();
  for (engine::Transform* child : children) engine::Destroy(child->gameObject());
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::GameModeContainer)
