/*
 * Keeps a tree of local positions, angles and scales, and derives world values from it on demand.
 * Setters write local values and mark the subtree dirty; the world matrix is then rebuilt lazily
 * through the parents, while angles, scale and z are gathered by walking up the tree. World-space
 * setters convert to local values against the current parent, which is why reparenting must swap
 * the parent before applying them. Transforms without a parent are ordered by the scene's root
 * list instead of a parent's child list.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace engine {

void Transform::MarkChanged() {
  hasChanged = true;
  worldDirty_ = true;
  OnTransformChanged();
  // Descendants cache matrices that include this one, so the whole subtree must be marked or they
  // would keep returning stale positions.
  for (Transform* child : children_) child->MarkChanged();
}

void Transform::SetLocalPosition(Vector3 position) {
  localPosition_ = position;
  MarkChanged();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
  localEuler_ = degrees;
  MarkChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
  localScale_ = scale;
  MarkChanged();
}

Affine2D Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    Affine2D local = Affine2D::TRS(localPosition_.xy(), localEuler_.z, localScale_.xy());
    // The recursion refreshes dirty ancestors first. The parent's matrix goes on the left, so a
    // point passes through the local transform before the parent's.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

Vector3 Transform::position() const {
  Vector2 p = parent_ ? parent_->localToWorldMatrix().Apply(localPosition_.xy()) : localPosition_.xy();
  float z = localPosition_.z;
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) z += t->localPosition_.z;
  return {p.x, p.y, z};
}

void Transform::SetPosition(Vector3 position) {
  if (parent_ == nullptr) {
    SetLocalPosition(position);
    return;
  }
  Vector3 parentWorld = parent_->position();
  Affine2D parentMatrix = parent_->localToWorldMatrix();
  // With an unrotated parent at x 10 and scale 2, world x 14 becomes local x 2. A parent matrix
  // without an inverse, such as one with a zero scale, falls back to the plain offset from the
  // parent.
  Vector2 local = parentMatrix.IsInvertible() ? parentMatrix.Inverse().Apply(position.xy())
                                              : position.xy() - parentWorld.xy();
  SetLocalPosition({local.x, local.y, position.z - parentWorld.z});
}

Vector3 Transform::eulerAngles() const {
  Vector3 angles = localEuler_;
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) angles += t->localEuler_;
  return angles;
}

void Transform::SetEulerAngles(Vector3 degrees) {
  Vector3 parentAngles = parent_ ? parent_->eulerAngles() : Vector3{};
  SetLocalEulerAngles(degrees - parentAngles);
}

Vector3 Transform::lossyScale() const {
  Vector3 scale = localScale_;
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) scale = Vector3::Scale(scale, t->localScale_);
  return scale;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Unlinks from the parent's child list or, for a root, from the scene's root list. Scene's
// teardown loops rely on this: they repeat until those lists are empty.
void Transform::DetachFromParent() {
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    worldDirty_ = true;
  } else if (gameObject() != nullptr) {
    gameObject()->scene()->RemoveRoot(gameObject());
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make the walks up the parents endless and MarkChanged recurse without end.
  if (parent != nullptr && (parent == this || parent->IsChildOf(this))) {
    Log::Error("[Transform] Cannot parent " + name() + " under its own descendant");
    return;
  }
  // World values are read before detaching, since they depend on the old parent chain.
  Vector3 worldPosition = position();
  Vector3 worldAngles = eulerAngles();
  Vector3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent != nullptr) {
    parent->children_.push_back(this);
  } else {
    gameObject()->scene()->AddRoot(gameObject());
  }
  if (worldPositionStays) {
    if (parent != nullptr) {
      Vector3 parentScale = parent->lossyScale();
      // World scale 6 under a parent scale of 2 gives local 3; a zero parent scale keeps the world
      // value rather than dividing by zero.
      auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
      localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                     divide(worldScale.z, parentScale.z)};
    } else {
      localScale_ = worldScale;
    }
    // Both setters convert against parent_, which already points to the new parent here.
    SetEulerAngles(worldAngles);
    SetPosition(worldPosition);
  }
  // Also needed when local values are kept: detaching does not mark the descendants, whose cached
  // matrices would still include the old parent.
  MarkChanged();
  gameObject()->RefreshActiveState();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child with a matching name is taken without backtracking: if two children are
    // named A and just the second holds B, "A/B" finds nothing.
    for (Transform* child : current->children_) {
      if (child->name() == part) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  // An empty path never leaves the starting transform and gives null; "A/" gives the same result
  // as "A".
  return const_cast<Transform*>(current == this ? nullptr : current);
}

int Transform::GetSiblingIndex() const {
  if (parent_ == nullptr) {
    const auto& roots = gameObject()->scene()->RootObjects();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  const auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

namespace {

template <class T>
void MoveTo(std::vector<T*>& list, T* item, int index) {
  // Removing first means the index refers to the list without the item: moving A to 2 in [A, B, C]
  // gives [B, C, A]. Negative or too large indices append.
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
  if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
  list.insert(list.begin() + index, item);
}

}  // namespace

void Transform::SetSiblingIndex(int index) {
  if (parent_ != nullptr) {
    MoveTo(parent_->children_, this, index);
  } else if (gameObject() != nullptr) {
    MoveTo(gameObject()->scene()->roots_, gameObject(), index);
  }
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return t;
}

std::string Transform::Path() const {
  std::string path = name();
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) path = t->name() + "/" + path;
  return path;
}

}  // namespace engine
