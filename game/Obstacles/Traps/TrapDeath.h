#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/coroutine/Coroutine.h"

namespace Scarrow {

// The one way every lethal object kills: the guards, the presentation, and the death
// sequence of the main scene (count, curtains, game over) or of the stand-alone level scene
// (restart without counting).
class TrapDeath {
 public:
  static constexpr float SHAKE_INTENSITY = 5.0f;
  static constexpr float SHAKE_FREQUENCY = 2.0f;
  static constexpr float SHAKE_DURATION = 0.2f;  // seconds
  static constexpr float BOUNDARY_DEATH_VFX_Y_OFFSET = 0.5f;

  // The kill zone changes the character's state before hiding it; the traps hide it first.
  enum class HideOrder { HideThenState, StateThenHide };

  // Whether a contact with `other` kills, the guards tested in order: the character's layer,
  // god mode off (when `checksGodMode`), no replay under way, no rewarded ad on screen, and
  // the character under the player's control.
  static bool IsLethalContact(const engine::GameObject* other, bool checksGodMode);
  // Vibration, camera shake, the death effect raised by `deathVFXYOffset`, the death sound.
  static void PresentDeath(float deathVFXYOffset);
  // Runs the main-scene sequence on `owner` when a level manager exists, else the test-scene one.
  static void StartDeathSequence(engine::Component& owner, HideOrder order);

  // Where the character died and the kind of what killed it ("Spike", "Boundary").
  struct DeathSite {
    float x = 0.0f;
    float y = 0.0f;
    std::string trap;
  };
  // The character's position now and `killer`'s component type name.
  static DeathSite DeathSiteOf(const engine::Component& killer);

 private:
  static engine::Coroutine MainSceneDeath(HideOrder order, DeathSite site);
  static engine::Coroutine TestSceneDeath(DeathSite site);
};

}  // namespace Scarrow
