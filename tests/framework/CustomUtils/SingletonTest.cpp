/*
 * Checks the two singleton bases and the cached wait objects. For both bases the first instance
 * stays and a second one only logs a line, but a SingletonMono duplicate is also destroyed with
 * its GameObject, while a plain Singleton duplicate lives out its scope. The scene tests share a
 * fixture that supplies a current scene and a reset clock.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "framework/CustomUtils/Singleton.h"
#include "framework/CustomUtils/SingletonMono.h"
#include "framework/CustomUtils/Yielders.h"

namespace Demo::Audio {

// Counts its hooks, so a test can tell the instance that stays from the duplicate.
class SoundBoard : public CustomUtils::SingletonMono<SoundBoard> {
 public:
  int awakenings = 0;
  int updates = 0;

 protected:
  void OnAwake() override { ++awakenings; }
  void Update() override { ++updates; }
};

class Settings : public CustomUtils::Singleton<Settings> {};

}  // namespace Demo::Audio

namespace CustomUtils {
namespace {

using Demo::Audio::Settings;
using Demo::Audio::SoundBoard;

class SingletonMonoTest : public ::testing::Test {
 protected:
  SingletonMonoTest() { engine::Time::Reset(); }
  engine::Scene scene;
  // Declared after the scene because members are built in order and the scope needs a finished
  // scene. GameObject::Create takes no scene and relies on the current one.
  engine::Scene::CurrentScope current{scene};
};

TEST_F(SingletonMonoTest, SecondInstanceLogsAndIsDestroyedAtTheEndOfTheFrame) {
  auto* first = engine::GameObject::Create("BoardA")->AddComponent<SoundBoard>();
  EXPECT_EQ(SoundBoard::Instance(), first);

  // Capturing starts after the first board exists, so each line in it comes from the second.
  engine::LogCapture log;
  engine::GameObject* secondObject = engine::GameObject::Create("BoardB");
  auto* second = secondObject->AddComponent<SoundBoard>();
  // The Ref turns false once the object is destroyed, which a raw pointer could not show.
  engine::Ref<engine::GameObject> secondRef = secondObject;
  EXPECT_EQ(log.Count("[SingletonMono<SoundBoard>] Creating new Instance but BoardA existed, destroying: BoardB"), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(SoundBoard::Instance(), first);
  EXPECT_EQ(second->awakenings, 0) << "OnAwake runs only for the instance that stays";
  EXPECT_TRUE(secondRef) << "destroyed at the end of the frame, not at once";

  scene.Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(SoundBoard::Instance(), first);
  EXPECT_EQ(first->awakenings, 1);
  // One frame has run, and the first board was updated in it as usual.
  EXPECT_EQ(first->updates, 1);
}

TEST_F(SingletonMonoTest, InstanceClearsWithItsObjectAndANewOneTakesOverQuietly) {
  auto* first = engine::GameObject::Create("BoardA")->AddComponent<SoundBoard>();
  engine::Destroy(first->gameObject());
  scene.Step();
  EXPECT_EQ(SoundBoard::Instance(), nullptr);

  // A new capture, so an empty log proves that BoardC was not taken for a duplicate.
  engine::LogCapture log;
  auto* next = engine::GameObject::Create("BoardC")->AddComponent<SoundBoard>();
  EXPECT_EQ(SoundBoard::Instance(), next);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SingletonTest, SecondConstructionLogsAndLeavesTheInstance) {
  engine::LogCapture log;
  {
    Settings first;
    EXPECT_EQ(Settings::Instance(), &first);
    {
      // Ends before first does, so the destructor of a duplicate is tested while the real instance
      // still lives.
      Settings second;
      EXPECT_EQ(log.Count("[Singleton] Instance (Settings) existed!"), 1);
      EXPECT_EQ(log.Lines().size(), 1u);
      EXPECT_EQ(Settings::Instance(), &first);
    }
    EXPECT_EQ(Settings::Instance(), &first) << "the duplicate's end leaves the instance alone";
  }
  EXPECT_EQ(Settings::Instance(), nullptr);
}

TEST(YieldersTest, SameDelayGivesTheSameWaitObject) {
  const engine::WaitForSeconds& half = Yielders::Get(0.5f);
  // Compares addresses, since equal delays alone would not prove that the object is shared. half
  // is read again after Get(1.0f), so adding a delay must leave earlier references valid.
  EXPECT_EQ(&Yielders::Get(0.5f), &half);
  EXPECT_NE(&Yielders::Get(1.0f), &half);
  EXPECT_FLOAT_EQ(half.seconds, 0.5f);
  EXPECT_FLOAT_EQ(Yielders::Get(1.0f).seconds, 1.0f);
  EXPECT_EQ(&Yielders::EndOfFrame(), &Yielders::EndOfFrame());
}

engine::Coroutine WaitHalfASecond(int64_t* resumedOn) {
  co_await Yielders::Get(0.5f);
  *resumedOn = engine::Time::frameCount();
}

TEST_F(SingletonMonoTest, CachedWaitTimesLikeAFreshOne) {
  auto* board = engine::GameObject::Create("Board")->AddComponent<SoundBoard>();
  // Stays -1 if the coroutine never resumes, which makes the check below fail.
  int64_t resumedOn = -1;
  const int64_t start = engine::Time::frameCount();
  board->StartCoroutine(WaitHalfASecond(&resumedOn));
  // Half a second lasts 30 frames here, so a step is 1/60 s; 31 steps leave one to spare.
  scene.Step(31);
  EXPECT_EQ(resumedOn - start, 30);
}

}  // namespace
}  // namespace CustomUtils
