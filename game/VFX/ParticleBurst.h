#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldList.h"

namespace Scarrow {

// A one-shot burst of small sprites that fly out evenly round a circle, fall and fade, played
// by itself when its object starts. The directions are fixed, so every burst looks the same.
class ParticleBurst : public engine::Component {
 public:
  void Start() override;
  void Update() override;

  // Particles still flying.
  int AliveCount() const;

  static void DescribeFields(engine::FieldList<ParticleBurst>& fields);

 private:
  struct Particle {
    engine::Ref<engine::SpriteRenderer> renderer;
    engine::Vector2 velocity;
  };

  std::shared_ptr<engine::Sprite> _sprite;
  int32_t _count = 10;
  float _speed = 3.0f;       // units per second
  float _gravity = 6.0f;     // units per second squared, downwards
  float _lifetime = 0.6f;    // seconds
  engine::Color _color = engine::Color::White();
  int32_t _sortingOrder = 40;

  std::vector<Particle> _particles;
  float _age = 0.0f;
};

}  // namespace Scarrow
