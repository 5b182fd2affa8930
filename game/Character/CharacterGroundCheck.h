#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/resources/FieldList.h"

namespace Scarrow {

// Whether the character stands on ground: two rays of `_groundLength` from the character's
// position plus and minus `_colliderOffset`, down (up under inverted gravity), against
// `_groundLayer`. Cast every frame, in every state. A resized character's rays are resized
// with it, origins and length, so a grown character still reaches the ground.
class CharacterGroundCheck : public engine::Component {
 public:
  void Init();
  bool OnGround() const { return _isOnGround; }
  void ResetColliderOffset() {
    _colliderOffset = _originalColliderOffset;
    _sizeScale = 1.0f;
  }
  // Scales the rays with a character resized to `size` times its size of record.
  void SetColliderOffsetWithCharacterSize(float size) {
    _colliderOffset = _originalColliderOffset * size;
    _sizeScale = size;
  }
  void SetInvertGravityStatus(bool isInvertedGravity) { _isInvertGravity = isInvertedGravity; }

  float GroundLength() const { return _groundLength; }
  // The length the rays are cast with: `_groundLength` times the character's size.
  float CastLength() const { return _groundLength * _sizeScale; }
  engine::Vector3 ColliderOffset() const { return _colliderOffset; }
  int GroundLayer() const { return _groundLayer; }

  void Update() override;

  static void DescribeFields(engine::FieldList<CharacterGroundCheck>& f);

 private:
  float _groundLength = 0.95f;
  // Only x and y are used.
  engine::Vector3 _colliderOffset;
  // A layer mask (bit n = layer n).
  int _groundLayer = 0;
  engine::Vector3 _originalColliderOffset;
  float _sizeScale = 1.0f;
  bool _isOnGround = false;
  bool _isInvertGravity = false;
};

}  // namespace Scarrow
