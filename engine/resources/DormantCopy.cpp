/*
 * Splits instantiation in two: Build creates the objects under the holder and records their hook
 * order, and Wake later moves them to the real parent and runs the hooks in that order. One copy
 * waits at a time, marked by root_.
 */
#include "engine/resources/DormantCopy.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/resources/TemplateBuilder.h"

namespace engine {

bool DormantCopy::Build(const Template& original, Transform* holder) {
  if (root_) return false;
  if (!original.valid()) {
    Log::Error("[Resources] Cannot instantiate " + original.ResourcePath() + ": the template did not load");
    return false;
  }
  TemplateBuilder builder(original);
  GameObject* root = builder.InstantiateDormant(holder);
  if (root == nullptr) {
    Log::Error("[Resources] " + builder.error());
    return false;
  }
  root_ = root;
  order_.clear();
  // Collected now so that Wake has no list to allocate.
  TemplateBuilder::CollectWakeOrder(root, order_);
  return true;
}

GameObject* DormantCopy::Wake(Transform* parent) {
  GameObject* root = root_.Get();
  if (root == nullptr) return nullptr;
  root_ = nullptr;
  // The hooks are still held back, so this only settles which objects are active.
  root->transform()->SetParent(parent, false);
  TemplateBuilder::Wake(order_);
  return root;
}

}  // namespace engine
