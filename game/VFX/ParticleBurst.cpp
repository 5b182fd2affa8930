/*
 * Creates one child sprite per particle in Start, then moves and fades them all in Update from a
 * single shared age. Particles are hidden when their time is up, not destroyed, and stay in the
 * list.
 */
#include "game/VFX/ParticleBurst.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace Scarrow {

void ParticleBurst::DescribeFields(engine::FieldList<ParticleBurst>& fields) {
  fields.Field("_sprite", &ParticleBurst::_sprite)
      .Field("_count", &ParticleBurst::_count)
      .Field("_speed", &ParticleBurst::_speed)
      .Field("_gravity", &ParticleBurst::_gravity)
      .Field("_lifetime", &ParticleBurst::_lifetime)
      .Field("_color", &ParticleBurst::_color)
      .Field("_sortingOrder", &ParticleBurst::_sortingOrder);
}

void ParticleBurst::Start() {
  // A count of zero or less creates nothing, so the division by _count below is never reached and
  // Update returns at once.
  for (int32_t i = 0; i < _count; ++i) {
    engine::GameObject* object = engine::GameObject::Create("Particle_" + std::to_string(i), transform());
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(_sprite);
    renderer->SetColor(_color);
    renderer->SetSortingOrder(_sortingOrder);
    // Dividing by the count, not the count less one, keeps the last particle off the first: with 4
    // particles the angles are 0, 90, 180 and 270 degrees.
    const float angle = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(_count);
    _particles.push_back({renderer, {std::cos(angle) * _speed, std::sin(angle) * _speed}});
  }
}

void ParticleBurst::Update() {
  if (_particles.empty()) return;
  const float dt = engine::Time::deltaTime();
  _age += dt;
  // Falls in a straight line from 1 to 0: at age 0.3 of a 0.6 second lifetime it is 0.5. A
  // lifetime of zero or less hides the burst on its first update.
  const float alpha = _lifetime > 0.0f ? engine::Mathf::Clamp01(1.0f - _age / _lifetime) : 0.0f;
  for (Particle& particle : _particles) {
    engine::SpriteRenderer* renderer = particle.renderer.Get();
    if (renderer == nullptr) continue;
    if (alpha <= 0.0f) {
      renderer->gameObject()->SetActive(false);
      continue;
    }
    particle.velocity.y -= _gravity * dt;
    renderer->transform()->Translate({particle.velocity.x * dt, particle.velocity.y * dt, 0.0f});
    // Scales the authored alpha, not the renderer's current one, so the fade does not compound
    // from frame to frame.
    renderer->SetColor(_color.WithAlpha(_color.a * alpha));
  }
}

// Counts particles whose renderer still exists and whose object has not been switched off by
// Update; before Start the result is 0.
int ParticleBurst::AliveCount() const {
  int alive = 0;
  for (const Particle& particle : _particles) {
    const engine::SpriteRenderer* renderer = particle.renderer.Get();
    alive += renderer != nullptr && renderer->gameObject()->activeSelf() ? 1 : 0;
  }
  return alive;
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::ParticleBurst)
