#pragma once

#include "engine/core/Component.h"
#include "engine/resources/FieldList.h"

namespace engine {

// What a stack of canvas groups makes of an object: alpha multiplies, the flags combine with "and".
struct CanvasGroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Fades, disables and makes click-through a whole subtree. Nested groups combine unless a
// group ignores the ones above it.
class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  // Applies this group on top of the state inherited from above.
  CanvasGroupState Apply(CanvasGroupState inherited) const;
  // The combined state of the enabled groups on `object` and above it.
  static CanvasGroupState StateOf(const GameObject* object);

  static void DescribeFields(FieldList<CanvasGroup>& f);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
