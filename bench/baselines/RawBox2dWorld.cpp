// The physics floor of a level: a plain Box2D world with the same bodies and fixtures as the
// level's world after its first frame, stepped as the game steps it, with nothing of ours around.
//   bench_raw_box2d LEVEL STEPS
// Count the instructions of bench_step_raw_world alone (callgrind --toggle-collect) and divide by STEPS.
#include <box2d/box2d.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/baselines/LevelScene.h"
#include "engine/physics/Physics2D.h"

namespace {

// Rebuilds the source's bodies and fixtures in a new world through definitions, reading the source
// without changing it. Contacts are not copied, so the new world finds its own once it is stepped.
std::unique_ptr<b2World> CopyWorld(const b2World& source) {
  auto copy = std::make_unique<b2World>(source.GetGravity());
  copy->SetAllowSleeping(source.GetAllowSleeping());
  // Box2D puts a new body or fixture at the head of its list, so walking the source from the head
  // leaves the copy's lists in reverse order.
  for (const b2Body* body = source.GetBodyList(); body != nullptr; body = body->GetNext()) {
    b2BodyDef def;
    def.type = body->GetType();
    def.position = body->GetPosition();
    def.angle = body->GetAngle();
    def.linearVelocity = body->GetLinearVelocity();
    def.angularVelocity = body->GetAngularVelocity();
    def.gravityScale = body->GetGravityScale();
    def.fixedRotation = body->IsFixedRotation();
    def.bullet = body->IsBullet();
    def.awake = body->IsAwake();
    def.enabled = body->IsEnabled();
    def.linearDamping = body->GetLinearDamping();
    def.angularDamping = body->GetAngularDamping();
    b2Body* made = copy->CreateBody(&def);
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
      b2FixtureDef fixtureDef;
      // CreateFixture clones the shape, so the copy does not depend on the source's shapes once it
      // is built.
      fixtureDef.shape = fixture->GetShape();
      fixtureDef.density = fixture->GetDensity();
      fixtureDef.friction = fixture->GetFriction();
      fixtureDef.restitution = fixture->GetRestitution();
      fixtureDef.isSensor = fixture->IsSensor();
      fixtureDef.filter = fixture->GetFilterData();
      made->CreateFixture(&fixtureDef);
    }
  }
  return copy;
}

}  // namespace

// C linkage gives the symbol a plain name and noinline keeps it a real call, so a profiler can
// switch collection on and off at this function.
extern "C" __attribute__((noinline)) void bench_step_raw_world(b2World* world, int steps) {
  for (int i = 0; i < steps; ++i) {
    world->Step(engine::Physics2D::kTimeStep, engine::Physics2D::kVelocityIterations,
                engine::Physics2D::kPositionIterations);
  }
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_raw_box2d LEVEL STEPS\n");
    return 2;
  }
  const int level = std::atoi(argv[1]);
  const int steps = std::atoi(argv[2]);
  bench::LevelScene level_scene(level);
  const b2World* physics = engine::Physics2D::box2d();
  if (!level_scene.loaded() || steps <= 0) {
    std::fprintf(stderr, "bench_raw_box2d: level %d did not load\n", level);
    return 1;
  }
  // The copy is taken after this frame, so it starts with the positions, velocities and awake
  // flags the frame left.
  level_scene.Step(1);
  physics = engine::Physics2D::box2d();
  if (physics == nullptr) {
    std::fprintf(stderr, "bench_raw_box2d: level %d has no physics world\n", level);
    return 1;
  }
  // The steps below run on this separate world, so the level's own scene and physics stay where
  // the first frame left them.
  std::unique_ptr<b2World> world = CopyWorld(*physics);
  bench_step_raw_world(world.get(), steps);
  std::printf("level %d: %d bodies, %d contacts after %d steps\n", level, world->GetBodyCount(),
              world->GetContactCount(), steps);
  return 0;
}
