#include "engine/core/Ref.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

// Turns its object's collider back on when it is destroyed, as a character that finishes its
// tweens on the way out takes control again.
class ReEnablesColliderOnDestroy : public Component {
 public:
  void OnDestroy() override {
    if (collider) collider->SetEnabled(true);
    if (body) body->SetEnabled(true);
  }
  Ref<BoxCollider2D> collider;
  Ref<Rigidbody2D> body;
};

// A body whose collider and body were switched off, destroyed with a component that switches
// them on again from OnDestroy, placed before or after the physics components.
GameObject* DisabledBodyThatWakesOnDestroy(bool hookFirst) {
  GameObject* o = GameObject::Create("Character");
  o->transform()->SetPosition({0, 3});
  ReEnablesColliderOnDestroy* hook = hookFirst ? o->AddComponent<ReEnablesColliderOnDestroy>() : nullptr;
  auto* rb = o->AddComponent<Rigidbody2D>();
  auto* box = o->AddComponent<BoxCollider2D>();
  box->SetSize({1, 1});
  if (!hookFirst) hook = o->AddComponent<ReEnablesColliderOnDestroy>();
  hook->collider = box;
  hook->body = rb;
  box->SetEnabled(false);
  rb->SetEnabled(false);
  return o;
}

TEST(PhysicsTeardown, ABodyReEnabledFromAnOnDestroyLeavesNothingInTheWorld) {
  for (bool hookFirst : {true, false}) {
    SCOPED_TRACE(hookFirst ? "hook before the collider" : "hook after the collider");
    Time::Reset();
    // The scene ends at the end of the loop: the sanitizer build reports any freed collider
    // the world still holds then.
    Scene scene;
    scene.MakeCurrent();
    GameObject::Create("Floor")->AddComponent<BoxCollider2D>()->SetSize({10, 1});
    GameObject* o = DisabledBodyThatWakesOnDestroy(hookFirst);
    scene.Step();
    Destroy(o);
    scene.Step();
    EXPECT_EQ(scene.GetOrAddSystem<PhysicsWorld>().bodyCount(), 0);
    // A fixture left behind would still be hit, its collider freed.
    EXPECT_EQ(Physics2D::Raycast({0, 10}, {0, -1}, 20.0f).collider, scene.Find("Floor")->GetComponent<BoxCollider2D>());
  }
}

}  // namespace
}  // namespace engine::testing
