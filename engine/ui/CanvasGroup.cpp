/*
 * Works out how faded, interactable and clickable an object is from the enabled groups on it and
 * above it. StateOf gathers them upwards and folds them with Apply, the same step a canvas walk
 * uses on its way down.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/resources/ComponentRegistry.h"

GRINDLEBY_COMPONENT(engine::CanvasGroup)

namespace engine {

void CanvasGroup::DescribeFields(FieldList<CanvasGroup>& f) {
  f.Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable_)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

CanvasGroupState CanvasGroup::Apply(CanvasGroupState inherited) const {
  if (ignoreParentGroups_) return {alpha_, interactable_, blocksRaycasts_};
  return {inherited.alpha * alpha_, inherited.interactable && interactable_,
          inherited.blocksRaycasts && blocksRaycasts_};
}

CanvasGroupState CanvasGroup::StateOf(const GameObject* object) {
  // Collect upwards, stopping at a group that ignores its parents, then apply top-down.
  std::vector<const CanvasGroup*> groups;
  for (const GameObject* o = object; o != nullptr; o = o->ParentObject()) {
    bool stop = false;
    for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      groups.push_back(g);
      // Checked after the whole object is done, so its other groups still count.
      stop = stop || g->ignoreParentGroups_;
    }
    if (stop) break;
  }
  CanvasGroupState state;
  // Gathered innermost first, hence the reverse order. Outer alpha 0.5 and inner 0.5 give 0.25, or
  // 0.5 if the inner group ignores its parents.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = (*it)->Apply(state);
  return state;
}

}  // namespace engine
