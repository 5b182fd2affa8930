#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Affine2D.h"
#include "engine/math/Vector3.h"

namespace engine {

// Position, rotation (Euler degrees) and scale (may be negative) relative to the parent.
// The world is 2D: the world matrix uses the rotation about z; x and y angles are kept as data.
// World z is the sum of local z values.
class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position);
  Vector3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 degrees);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale);

  Vector3 position() const;
  void SetPosition(Vector3 position);
  // World rotation: the sum of the z angles up the hierarchy (scale does not mirror it).
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 degrees);
  // Product of the local scales up the hierarchy.
  Vector3 lossyScale() const;

  Affine2D localToWorldMatrix() const;
  Affine2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector2 TransformPoint(Vector2 local) const { return localToWorldMatrix().Apply(local); }
  Vector2 InverseTransformPoint(Vector2 world) const { return worldToLocalMatrix().Apply(world); }
  void Translate(Vector3 by) { SetLocalPosition(localPosition_ + by); }

  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A descendant by name or by a path of names ("Panel/Button"), including inactive ones.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  bool IsChildOf(const Transform* ancestor) const;
  Transform* root();
  // "Root/Child/Leaf".
  std::string Path() const;

  // Set whenever this transform or an ancestor moves; whoever follows transforms clears it.
  bool hasChanged = true;

 protected:
  virtual void OnTransformChanged() {}
  void MarkChanged();

 private:
  friend class GameObject;
  friend class Scene;

  void DetachFromParent();

  Vector3 localPosition_{};
  Vector3 localEuler_{};
  Vector3 localScale_ = Vector3::One();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // The world matrix, rebuilt on first use after this transform or an ancestor changed.
  mutable Affine2D world_;
  mutable bool worldDirty_ = true;
};

}  // namespace engine
