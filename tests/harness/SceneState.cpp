/*
 * Reduces a scene to a list of object paths and 64-bit hashes, so two runs can be compared without
 * keeping the objects. Capture walks the tree depth first, parents before children, and hashes
 * each object on its own; Record keeps one such list per frame, and FirstDifference walks two
 * traces in step. The hash depends on the order in which fields are fed in, so changing HashObject
 * makes new hashes incomparable with old ones.
 */
#include "tests/harness/SceneState.h"

#include <algorithm>
#include <bit>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Character/Character.h"

namespace grindleby::testing {
namespace {

// FNV-1a, 64 bits: stable across runs and builds, unlike std::hash.
class Hasher {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 1099511628211ull;
  }
  void Add(float f) {
    // Hashes the exact bits, so the smallest drift counts, and 0.0 differs from -0.0.
    const uint32_t bits = std::bit_cast<uint32_t>(f);
    Add(&bits, sizeof bits);
  }
  void Add(engine::Vector3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(int64_t i) { Add(&i, sizeof i); }
  void Add(std::string_view text) {
    Add(text.data(), text.size());
    // The length closes the text, so "ab" then "c" does not hash like "a" then "bc".
    Add(static_cast<int64_t>(text.size()));
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 14695981039346656037ull;
};

uint64_t HashObject(const engine::GameObject& object) {
  Hasher hash;
  // The casts choose the int64_t overload; a plain bool or int would be ambiguous between it and
  // float.
  hash.Add(static_cast<int64_t>(object.activeSelf()));
  hash.Add(static_cast<int64_t>(object.layer()));
  const engine::Transform* transform = object.transform();
  hash.Add(transform->localPosition());
  hash.Add(transform->localEulerAngles());
  hash.Add(transform->localScale());
  for (const auto& component : object.components()) {
    hash.Add(std::string_view(typeid(*component).name()));
    hash.Add(static_cast<int64_t>(component->enabled()));
    if (const auto* body = dynamic_cast<const engine::Rigidbody2D*>(component.get())) {
      const engine::Vector2 velocity = body->velocity();
      hash.Add(velocity.x);
      hash.Add(velocity.y);
      hash.Add(body->angularVelocity());
      hash.Add(static_cast<int64_t>(body->bodyType()));
    }
    if (const auto* character = dynamic_cast<const Scarrow::Character*>(component.get())) {
      hash.Add(static_cast<int64_t>(character->CurState()));
    }
  }
  return hash.value();
}

void Capture(const engine::GameObject& object, const std::string& parentPath, std::vector<ObjectState>& out) {
  // Skips the children too, since the walk below is never reached.
  if (object.IsDestroyQueued()) return;
  const std::string path = parentPath.empty() ? object.name() : parentPath + "/" + object.name();
  out.push_back({path, HashObject(object)});
  // Siblings with the same name share a path, so position in the list is what tells them apart.
  for (const engine::Transform* child : object.transform()->children()) Capture(*child->gameObject(), path, out);
}

}  // namespace

std::vector<ObjectState> CaptureSceneState(const engine::Scene& scene) {
  std::vector<ObjectState> objects;
  for (const engine::GameObject* root : scene.RootObjects()) Capture(*root, "", objects);
  return objects;
}

void StateTrace::Record(int64_t frame, const engine::Scene& scene) { frames_.push_back({frame, CaptureSceneState(scene)}); }

std::optional<std::string> StateTrace::FirstDifference(const StateTrace& a, const StateTrace& b) {
  const size_t frames = std::min(a.frames_.size(), b.frames_.size());
  for (size_t i = 0; i < frames; ++i) {
    const Frame& left = a.frames_[i];
    const Frame& right = b.frames_[i];
    if (left.number != right.number) {
      return "the runs recorded frame " + std::to_string(left.number) + " and frame " + std::to_string(right.number);
    }
    if (left.objects == right.objects) continue;
    const std::string where = "frame " + std::to_string(left.number) + ": ";
    const size_t objects = std::min(left.objects.size(), right.objects.size());
    for (size_t k = 0; k < objects; ++k) {
      // Checked before the hash: an added object shifts those after it, and comparing hashes first
      // would blame the state of an unrelated object.
      if (left.objects[k].path != right.objects[k].path) {
        return where + "object " + std::to_string(k) + " is " + left.objects[k].path + " in one run and " +
               right.objects[k].path + " in the other";
      }
      if (left.objects[k].hash != right.objects[k].hash) return where + left.objects[k].path + " differs";
    }
    // Reached when the shared part matches, so the counts must differ: 12 objects against the same
    // 12 and one more.
    return where + std::to_string(left.objects.size()) + " objects in one run, " +
           std::to_string(right.objects.size()) + " in the other";
  }
  // Checked last, so a difference inside the shared frames is reported ahead of a run that merely
  // stopped early.
  if (a.frames_.size() != b.frames_.size()) {
    return "one run recorded " + std::to_string(a.frames_.size()) + " frames, the other " +
           std::to_string(b.frames_.size());
  }
  return std::nullopt;
}

}  // namespace grindleby::testing
