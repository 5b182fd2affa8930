// TEMPORARY: weak stand-ins for the component registry, which another branch implements, so
// the physics components link and their tests run before it lands. The real (strong)
// definitions replace these at link time. Delete this file once the registry is merged.
#include "engine/resources/ComponentRegistry.h"

#define GRINDLEBY_WEAK __attribute__((weak))

namespace engine {

GRINDLEBY_WEAK ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

GRINDLEBY_WEAK bool ComponentRegistry::Add(ComponentType type) {
  types_.push_back(std::make_unique<ComponentType>(std::move(type)));
  return true;
}

}  // namespace engine
