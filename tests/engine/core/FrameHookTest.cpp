#include <gtest/gtest.h>

#include "tests/engine/core/LifecycleJournal.h"

namespace engine::testing {
namespace {

// Has one per-frame hook only; the scene stops visiting it for the other two.
class LateOnly : public Component {
 public:
  explicit LateOnly(LifecycleJournal* journal) : journal_(journal) {}
  void LateUpdate() override { journal_->Add(name() + ".LateUpdate"); }

 private:
  LifecycleJournal* journal_;
};

class FrameHookTest : public SceneTest {};

// Components that lack a hook leave that hook's walk without changing anyone's order, through
// deactivation, re-activation and destruction.
TEST_F(FrameHookTest, EachHookWalksItsOwnComponentsInCreationOrder) {
  Spawn("A");
  GameObject* b = GameObject::Create("B");
  b->AddComponent<LateOnly>(&journal);
  HookRecorder* c = Spawn("C");
  scene.Step();
  journal.Take();
  const std::vector<std::string> frame = {"A.FixedUpdate", "C.FixedUpdate", "A.Update",     "C.Update",
                                          "A.LateUpdate",  "B.LateUpdate",  "C.LateUpdate"};
  for (int i = 0; i < 2; ++i) {
    scene.Step();
    EXPECT_EQ(journal.Take(), frame) << "frame " << i;
  }
  b->SetActive(false);
  scene.Step();
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"A.FixedUpdate", "C.FixedUpdate", "A.Update", "C.Update",
                                                      "A.LateUpdate", "C.LateUpdate"}));
  b->SetActive(true);
  scene.Step();
  EXPECT_EQ(journal.Take(), frame);
  Destroy(c->gameObject());
  scene.Step();
  journal.Take();
  scene.Step();
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"A.FixedUpdate", "A.Update", "A.LateUpdate", "B.LateUpdate"}));
}

}  // namespace
}  // namespace engine::testing
