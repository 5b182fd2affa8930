/*
 * Checks the transform hierarchy: how local position, turn about z and scale combine into world
 * values, and how parents, siblings and lookups behave as the tree changes. Most tests build small
 * trees with Make, change one link or value, then compare the results through ExpectNear, since
 * rotation leaves small float errors. Table-driven tests destroy their objects and step the scene
 * after each case, so one case does not leak into the next. The last test uses HookRecorder and
 * the journal instead, because it is about lifecycle calls.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/engine/core/LifecycleJournal.h"

namespace engine::testing {
namespace {

// Compares each axis within 0.0001. Exact equality would fail after a quarter turn, where the
// cosine of 90 degrees comes out as a tiny nonzero float.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public SceneTest {
 protected:
  // Position, degrees and scale are set after the parent link exists and through the local
  // setters, so they are always relative to the parent. The rotation is about z alone.
  Transform* Make(const char* name, Vector3 position, float degrees = 0.0f, Vector3 scale = Vector3::One(),
                  Transform* parent = nullptr) {
    Transform* t = GameObject::Create(name, parent)->transform();
    t->SetLocalPosition(position);
    t->SetLocalEulerAngles({0, 0, degrees});
    t->SetLocalScale(scale);
    return t;
  }
};

// One parent pose, a child's local position, and the world position that must follow. The child
// itself is neither turned nor scaled.
struct WorldCase {
  const char* what;
  Vector3 parentPosition;
  float parentDegrees;
  Vector3 parentScale;
  Vector3 childLocal;
  Vector3 expectedWorld;
};

TEST_F(TransformTest, ChildWorldPositionFollowsParentTranslationRotationAndScale) {
  // The order is scale, then turn, then move. In the "scaled then turned then moved" row, (1, 1)
  // scaled by (2, 3) is (2, 3), a quarter turn makes it (-3, 2), and adding (1, 1) gives (-2, 3).
  // In the last row the mirror comes first: (1, 0) becomes (-1, 0) and then turns to (0, -1).
  const WorldCase cases[] = {
      {"identity", {0, 0, 0}, 0, {1, 1, 1}, {2, 1, 0}, {2, 1, 0}},
      {"translated", {3, -1, 1}, 0, {1, 1, 1}, {2, 1, 2}, {5, 0, 3}},
      {"mirrored in x", {0, 0, 0}, 0, {-1, 1, 1}, {2, 1, 0}, {-2, 1, 0}},
      {"mirrored in y", {1, 1, 0}, 0, {1, -1, 1}, {2, 1, 0}, {3, 0, 0}},
      {"quarter turn", {0, 0, 0}, 90, {1, 1, 1}, {2, 0, 0}, {0, 2, 0}},
      {"scaled then turned then moved", {1, 1, 0}, 90, {2, 3, 1}, {1, 1, 0}, {-2, 3, 0}},
      {"mirrored and turned", {0, 0, 0}, 90, {-1, 1, 1}, {1, 0, 0}, {0, -1, 0}},
  };
  for (const WorldCase& c : cases) {
    SCOPED_TRACE(c.what);
    Transform* parent = Make("Parent", c.parentPosition, c.parentDegrees, c.parentScale);
    Transform* child = Make("Child", c.childLocal, 0, Vector3::One(), parent);
    ExpectNear(child->position(), c.expectedWorld);
    ExpectNear(child->localPosition(), c.childLocal);
    // Setting the world position back must give the same local position.
    child->SetPosition(c.expectedWorld);
    ExpectNear(child->localPosition(), c.childLocal);
    // The child goes with its parent, so one Destroy clears the whole case.
    Destroy(parent->gameObject());
    scene.Step();
  }
}

TEST_F(TransformTest, ChildOfAMirroredParentAppearsMirrored) {
  Transform* parent = Make("Parent", {0, 0, 0}, 0, {-1, 1, 1});
  Transform* child = Make("Child", {1, 0, 0}, 0, {2, 1, 1}, parent);
  ExpectNear(child->lossyScale(), {-2, 1, 1});
  // The child's right edge lands on the left of the parent.
  Vector2 rightEdge = child->TransformPoint({0.5f, 0});
  // The local 0.5 is doubled by the child's scale to 1, moved by its position to 2, then negated
  // by the parent: -2.
  EXPECT_NEAR(rightEdge.x, -2.0f, 1e-5f);
  // An odd number of mirrored axes gives a negative determinant; here the scales multiply to -2.
  EXPECT_LT(child->localToWorldMatrix().Determinant(), 0.0f);
  Vector2 back = child->InverseTransformPoint(rightEdge);
  EXPECT_NEAR(back.x, 0.5f, 1e-5f);
  EXPECT_NEAR(back.y, 0.0f, 1e-5f);
}

TEST_F(TransformTest, WorldRotationAndScaleAccumulate) {
  Transform* a = Make("A", {0, 0, 0}, 30, {2, 2, 1});
  Transform* b = Make("B", {0, 0, 0}, 45, {-1, 0.5f, 1}, a);
  Transform* c = Make("C", {0, 0, 0}, -15, {1, 1, 1}, b);
  // Angles add up along the chain: 30 + 45 - 15 = 60. The mirror in B does not flip the sign of
  // its child's turn.
  EXPECT_FLOAT_EQ(c->eulerAngles().z, 60.0f);
  // Scales multiply per axis: x is 2 * -1 * 1 = -2 and y is 2 * 0.5 * 1 = 1.
  ExpectNear(c->lossyScale(), {-2, 1, 1});
  c->SetEulerAngles({0, 0, 10});
  // The parents contribute 75, so a world angle of 10 needs a local 10 - 75 = -65. It is reported
  // as -65, not wrapped to 295.
  EXPECT_FLOAT_EQ(c->localEulerAngles().z, -65.0f);
}

// Reads the world position of C after each change to an ancestor, so a cached value that was not
// refreshed would show at the next check.
TEST_F(TransformTest, WorldValuesFollowEveryChangeUpTheChain) {
  Transform* a = Make("A", {1, 0, 0});
  Transform* b = Make("B", {1, 0, 0}, 0, Vector3::One(), a);
  Transform* c = Make("C", {1, 0, 0}, 0, Vector3::One(), b);
  Transform* other = Make("Other", {0, 10, 0}, 0, {2, 2, 1});
  ExpectNear(c->position(), {3, 0, 0});
  a->SetLocalPosition({5, 0, 0});
  ExpectNear(c->position(), {7, 0, 0});
  b->SetLocalEulerAngles({0, 0, 90});
  // B sits at (6, 0) and its quarter turn swings C's offset from (1, 0) to (0, 1).
  ExpectNear(c->position(), {6, 1, 0});
  a->SetLocalScale({-1, 1, 1});
  // In A's space C is at (1, 1); mirrored in x that is (-1, 1), and A's position of 5 brings it to
  // (4, 1).
  ExpectNear(c->position(), {4, 1, 0});
  b->SetParent(other, false);
  // With its local values kept, B now places C at (1, 1) in Other, which doubles it and adds (0,
  // 10).
  ExpectNear(c->position(), {2, 12, 0});
  b->SetParent(nullptr, false);
  ExpectNear(c->position(), {1, 1, 0});
  // Cleared by hand so that only the coming move can raise it again.
  c->hasChanged = false;
  b->Translate({1, 0, 0});
  EXPECT_TRUE(c->hasChanged);
  // The move runs along world x even though B is turned by 90 degrees; along B's own axis C would
  // have ended at (1, 2).
  ExpectNear(c->position(), {2, 1, 0});
}

// The pose of a parent that two identical objects are moved under, one keeping its world values
// and the other its local ones.
struct ReparentCase {
  const char* what;
  Vector3 parentPosition;
  float parentDegrees;
  Vector3 parentScale;
};

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValuesAsAsked) {
  const ReparentCase cases[] = {
      {"moved", {4, 2, 1}, 0, {1, 1, 1}},
      {"scaled", {1, 0, 0}, 0, {2, 4, 1}},
      {"mirrored", {-3, 1, 0}, 0, {-1, 1, 1}},
      {"turned", {0, 5, 0}, 90, {1, 1, 1}},
  };
  for (const ReparentCase& c : cases) {
    SCOPED_TRACE(c.what);
    Transform* parent = Make("Parent", c.parentPosition, c.parentDegrees, c.parentScale);
    Transform* stays = Make("Stays", {1, 2, 3}, 20, {1, 2, 1});
    Transform* moves = Make("Moves", {1, 2, 3}, 20, {1, 2, 1});

    // Keeping world values means solving for new local ones. Under the "scaled" parent at (1, 0,
    // 0), the world position (1, 2, 3) becomes a local (0, 0.5, 3), and the scale (1, 2, 1)
    // becomes (0.5, 0.5, 1).
    stays->SetParent(parent, true);
    ExpectNear(stays->position(), {1, 2, 3});
    EXPECT_NEAR(stays->eulerAngles().z, 20.0f, 1e-4f);
    ExpectNear(stays->lossyScale(), {1, 2, 1});

    // Here the local numbers survive untouched and the object jumps in the world instead.
    moves->SetParent(parent, false);
    ExpectNear(moves->localPosition(), {1, 2, 3});
    ExpectNear(moves->localScale(), {1, 2, 1});
    EXPECT_FLOAT_EQ(moves->localEulerAngles().z, 20.0f);

    stays->SetParent(nullptr, true);
    ExpectNear(stays->position(), {1, 2, 3});
    ExpectNear(stays->lossyScale(), {1, 2, 1});
    // An object that returns to the root level joins at the end of the roots, not at its former
    // place.
    EXPECT_EQ(stays->GetSiblingIndex(), static_cast<int>(scene.RootObjects().size()) - 1);
    Destroy(parent->gameObject());
    // Stays is a root again and needs its own Destroy, while Moves is still under parent and goes
    // with it.
    Destroy(stays->gameObject());
    scene.Step();
  }
}

TEST_F(TransformTest, SetParentRefusesACycle) {
  Transform* a = Make("A", {});
  Transform* b = Make("B", {}, 0, Vector3::One(), a);
  // B is already below A, so this link would close a loop. The call must leave both existing links
  // as they were.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

// Transform::Find walks down from its own transform and sees inactive objects. scene.Find takes a
// bare name at any depth, or a path that starts at a root with or without a leading slash, and
// skips whatever is inactive.
TEST_F(TransformTest, FindsByNameAndPathAndGameObjectFindSkipsInactive) {
  Transform* a = Make("A", {});
  Transform* b = Make("B", {}, 0, Vector3::One(), a);
  Transform* c = Make("C", {}, 0, Vector3::One(), b);
  Transform* hidden = Make("Hidden", {}, 0, Vector3::One(), b);
  hidden->gameObject()->SetActive(false);

  EXPECT_EQ(a->Find("B"), b);
  EXPECT_EQ(a->Find("B/C"), c);
  EXPECT_EQ(a->Find("C"), nullptr) << "a name finds direct children only";
  EXPECT_EQ(a->Find("B/Hidden"), hidden) << "Transform::Find sees inactive objects";
  EXPECT_EQ(a->Find("B/Nope"), nullptr);
  EXPECT_EQ(c->Path(), "A/B/C");

  EXPECT_EQ(scene.Find("A/B/C"), c->gameObject());
  EXPECT_EQ(scene.Find("/A/B"), b->gameObject());
  EXPECT_EQ(scene.Find("C"), c->gameObject());
  EXPECT_EQ(scene.Find("A/B/Hidden"), nullptr);
  EXPECT_EQ(scene.Find("Hidden"), nullptr);
  EXPECT_EQ(scene.Find("B/C"), nullptr) << "a path starts at a root";

  // An inactive object of the same name earlier in creation order is passed over.
  Transform* decoy = Make("Twin", {});
  decoy->gameObject()->SetActive(false);
  Transform* twin = Make("Twin", {});
  EXPECT_EQ(scene.Find("Twin"), twin->gameObject());
  b->gameObject()->SetActive(false);
  // C's own active flag was not touched; an inactive ancestor is enough to hide it.
  EXPECT_EQ(scene.Find("C"), nullptr);
  EXPECT_EQ(scene.Find("A/B/C"), nullptr);
}

TEST_F(TransformTest, SiblingOrderIsCreationOrderUntilChanged) {
  Transform* parent = Make("P", {});
  Transform* x = Make("X", {}, 0, Vector3::One(), parent);
  Transform* y = Make("Y", {}, 0, Vector3::One(), parent);
  Transform* z = Make("Z", {}, 0, Vector3::One(), parent);
  // Joins the child names in sibling order, so a whole ordering can be compared as one string.
  auto order = [&] {
    std::string names;
    for (int i = 0; i < parent->childCount(); ++i) names += parent->GetChild(i)->name();
    return names;
  };
  EXPECT_EQ(order(), "XYZ");
  z->SetAsFirstSibling();
  EXPECT_EQ(order(), "ZXY");
  z->SetSiblingIndex(1);
  // The index counts places after the move: Z leaves the front of ZXY and ends at index 1, giving
  // XZY.
  EXPECT_EQ(order(), "XZY");
  x->SetAsLastSibling();
  EXPECT_EQ(order(), "ZYX");
  EXPECT_EQ(x->GetSiblingIndex(), 2);
  // With three children, index 3 is one past the end and yields nullptr.
  EXPECT_EQ(parent->GetChild(3), nullptr);

  Transform* w = Make("W", {});
  w->SetParent(parent);
  // A newly attached child goes last, whatever its creation order.
  EXPECT_EQ(order(), "ZYXW");
  y->SetParent(nullptr);
  EXPECT_EQ(order(), "ZXW");

  // Roots have an order too.
  y->SetAsFirstSibling();
  EXPECT_EQ(scene.RootObjects().front(), y->gameObject());
  EXPECT_EQ(y->GetSiblingIndex(), 0);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
  HookRecorder* parent = Spawn("Parent");
  HookRecorder* child = Spawn("Child");
  parent->gameObject()->SetActive(false);
  // Drops the lines from spawning and from the parent's own deactivation, leaving just what the
  // reparenting causes.
  journal.Take();
  child->transform()->SetParent(parent->transform());
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  EXPECT_EQ(journal.Take(), std::vector<std::string>({"Child.OnDisable"}));
}

}  // namespace
}  // namespace engine::testing
