#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "game/Character/Character.h"
#include "game/Level/Goal.h"
#include "game/Level/LevelManager.h"
#include "game/Managers/AdManager.h"
#include "game/Managers/CharacterManager.h"
#include "game/Managers/EventManager.h"
#include "game/SaveData/SaveDataManager.h"
#include "game/Skin/SkinManager.h"
#include "tests/game/Goal/GoalWorld.h"
#include "tests/game/Support/AssetSandbox.h"
#include "tests/game/Support/EventCapture.h"
#include "tests/game/Support/FakeHud.h"

namespace {

using namespace GoalTesting;
using grindleby::testing::StepFrames;
using Scarrow::Character;

constexpr int DUCK = 0, SKELETON = 1, THIEF = 2, LEVEL_TEN_SKIN = 3;

// The main scene's managers around the goal level, with the shipped duck, skeleton and thief
// and a skin that unlocks at level 10.
class GoalCompletionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_.MakeCurrent();
    sandbox_.Write("Skins/LevelTen.json", R"({"type": "SkinUnlockByLevelSO", "fields": {"_id": 3, "_name": "Ten",
        "_characterPrefab": "Characters/Frog", "_goalSpr": "Sprites/Goals/LilyPad#waiting",
        "_goalCompleteSpr": "Sprites/Goals/LilyPad#complete", "_levelID": 10}})");
    sandbox_.Write("Ossel/SkinManager.json", R"({"name": "SkinManager", "components": [{"type": "SkinManager",
        "fields": {"_listSkinSO": ["Skins/Duck", "Skins/Skeleton", "Skins/Thief", "Skins/LevelTen"]}}]})");
    save_ = engine::GameObject::Create("SaveDataManager")->AddComponent<Scarrow::SaveDataManager>();
    save_->LoadUserData();
    events_ = engine::GameObject::Create("EventManager")->AddComponent<Scarrow::EventManager>();
    engine::GameObject::Create("CharacterManager")->AddComponent<Scarrow::CharacterManager>();
    ASSERT_NE(engine::Instantiate(engine::Template::LoadResource("Ossel/SkinManager")), nullptr);
    curtains_ = engine::Instantiate(engine::Template::LoadResource("Scenes/Curtains"));
    levels_ = engine::GameObject::Create("LevelManager")->AddComponent<Scarrow::LevelManager>();
    scene_.Step();
  }

  Scarrow::UserData& Record() { return save_->GetUserData(); }
  // Builds `level` (and the one after it) from the goal fixture in `skin` and lets the
  // character settle on the floor under control, as the play button leaves it.
  void Build(int skin, int level, bool withNextLevel = true) {
    for (int n : {level, level + 1}) {
      if (n == level || withNextLevel) sandbox_.Write("Levels/Level_" + std::to_string(n) + ".json", GoalLevelText("Level_" + std::to_string(n)));
    }
    Record().UsingSkinID = skin;
    Record().CurrentLevel = level;
    levels_->CreateLevel(level);
    ASSERT_NE(TheCharacter(), nullptr);
    TheCharacter()->ChangeState(Character::State::CanControl);
    TheCharacter()->Show();
    StepFrames(scene_, 20);
    ASSERT_TRUE(TheCharacter()->CharacterGroundCheck()->OnGround());
  }
  Scarrow::Goal* TheGoal() const { return levels_->CurrentLevelInstance()->GetGoal(); }
  float LeftCurtainX() const { return curtains_->transform()->Find("LeftCurtain")->position().x; }
  std::string BuiltName() const {
    return levels_->CurrentLevelInstance() ? levels_->CurrentLevelInstance()->gameObject()->name() : "none";
  }

  grindleby::testing::AssetSandbox sandbox_;
  engine::Scene scene_;
  Scarrow::SaveDataManager* save_ = nullptr;
  Scarrow::EventManager* events_ = nullptr;
  Scarrow::LevelManager* levels_ = nullptr;
  engine::GameObject* curtains_ = nullptr;
};

struct TimelineCase {
  int skin;
  Approach approach;
  Character::State stateAtContact;
  Character::State stateWhenGone;
  Moments expected;  // frames after the contact: 60 per second
};

// Character gone, curtains closing and the next level built, from the contact.
TEST_F(GoalCompletionTest, EachSkinsFinishingSceneKeepsItsTimelineToTheFrame) {
  const TimelineCase cases[] = {
      // 0.4, 0.9, 2.4 s
      {DUCK, Approach::OnTheGround, Character::State::CannotControl, Character::State::CannotControl, {24, 54, 144}},
      // 0, 0.5, 2.0 s
      {DUCK, Approach::InTheAir, Character::State::CannotControl, Character::State::CannotControl, {0, 30, 120}},
      // 0.3, 1.0, 2.5 s
      {SKELETON, Approach::OnTheGround, Character::State::CannotControl, Character::State::CannotControl, {18, 60, 150}},
      // 0.08, 0.78, 2.28 s
      {SKELETON, Approach::InTheAir, Character::State::CannotControl, Character::State::CannotControl, {5, 47, 137}},
      // 0, 0.5, 1.5 s
      {THIEF, Approach::OnTheGround, Character::State::CannotControl, Character::State::CannotControl, {0, 30, 90}},
      {THIEF, Approach::InTheAir, Character::State::CannotControl, Character::State::CannotControl, {0, 30, 90}},
  };
  for (const TimelineCase& c : cases) {
    SCOPED_TRACE("skin " + std::to_string(c.skin) + " " + NameOf(c.approach));
    grindleby::testing::FakeHud hud(/*shown=*/true);
    Build(c.skin, 1);
    engine::Ref<Scarrow::Level> first = levels_->CurrentLevelInstance();
    Character* character = TheCharacter();
    BeginApproach(*character, c.approach, *events_, *TheGoal());
    ASSERT_GT(StepUntilReached(scene_, *TheGoal()), 0);
    EXPECT_EQ(character->CurState(), c.stateAtContact);

    Moments seen;
    for (int frame = 0; frame <= 200; ++frame) {
      if (frame > 0) StepFrames(scene_);
      if (seen.gone < 0 && !character->gameObject()->activeSelf()) seen.gone = frame;
      if (seen.curtainsClosing < 0 && LeftCurtainX() != -50.0f) seen.curtainsClosing = frame;
      if (seen.levelReplaced < 0 && !first && levels_->CurrentLevelInstance() != nullptr) seen.levelReplaced = frame;
      if (frame == c.expected.gone) {
        EXPECT_EQ(character->CurState(), c.stateWhenGone);
      }
    }
    EXPECT_EQ(seen.gone, c.expected.gone);
    // A tween takes its first step on the frame after it is made: the curtains are asked to
    // close on the table's frame and move from the next.
    EXPECT_EQ(seen.curtainsClosing, c.expected.curtainsClosing + 1);
    EXPECT_EQ(seen.levelReplaced, c.expected.levelReplaced);

    EXPECT_EQ(BuiltName(), "Level_2");
    EXPECT_EQ(character->CurState(), Character::State::CanControl);
    EXPECT_TRUE(character->gameObject()->activeSelf());
    EXPECT_EQ(hud.home, (std::vector<bool>{false, true}));
    EXPECT_EQ(hud.skip, (std::vector<bool>{false, true}));
    levels_->DestroyCurrentLevel();
    scene_.Step();
  }
}

// A spike hangs over the goal, in the arc of each hopping skin's hop: out of control from the
// contact, the character hops through it untouched, and the next level is built with no death
// counted.
TEST_F(GoalCompletionTest, ATrapInTheHopsArcCannotKillTheFinishingCharacter) {
  for (int skin : {DUCK, SKELETON}) {
    SCOPED_TRACE("skin " + std::to_string(skin));
    grindleby::testing::EventCapture events;
    std::string level = GoalLevelText("Level_1");
    const std::string floor = "{\n      \"name\": \"Floor\",";
    level.replace(level.find(floor), 1,
                  R"({"name": "Spike", "layer": 7, "position": [1.35, 1.3], "components": [
                        {"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Obstacles/Spike#spike"}},
                        {"type": "BoxCollider2D", "fields": {"size": [0.6, 0.2]}}, {"type": "Spike"}]},
                    {)");
    sandbox_.Write("Levels/Level_1.json", level);
    sandbox_.Write("Levels/Level_2.json", GoalLevelText("Level_2"));
    Record().UsingSkinID = skin;
    Record().CurrentLevel = 1;
    levels_->CreateLevel(1);
    Character* character = TheCharacter();
    ASSERT_NE(character, nullptr);
    character->ChangeState(Character::State::CanControl);
    character->Show();
    StepFrames(scene_, 20);
    BeginApproach(*character, Approach::OnTheGround, *events_, *TheGoal());
    ASSERT_GT(StepUntilReached(scene_, *TheGoal()), 0);

    float highest = character->transform()->position().y;
    for (int frame = 0; frame < 18; ++frame) {
      StepFrames(scene_);
      highest = std::max(highest, character->transform()->position().y);
    }
    EXPECT_GT(highest, 1.0f);  // the hop went up through the spike
    StepFrames(scene_, 150);
    EXPECT_TRUE(events.Named("death").empty());
    EXPECT_EQ(BuiltName(), "Level_2");
    EXPECT_EQ(Record().CurrentLevel, 2);
    levels_->DestroyCurrentLevel();
    scene_.Step();
  }
}

// The record holds the next level, the pass and the new skin from the frame of the contact,
// while the finishing scene has only begun.
TEST_F(GoalCompletionTest, CompletingLevelNineSavesLevelTenAndItsSkinBeforeTheFinishingScene) {
  grindleby::testing::EventCapture events;
  Build(DUCK, 9);
  const std::vector<int> ownedBefore = Record().OwnedSkinIDs;
  ASSERT_EQ(std::count(ownedBefore.begin(), ownedBefore.end(), LEVEL_TEN_SKIN), 0);
  BeginApproach(*TheCharacter(), Approach::OnTheGround, *events_, *TheGoal());
  ASSERT_GT(StepUntilReached(scene_, *TheGoal()), 0);

  EXPECT_TRUE(TheCharacter()->gameObject()->activeSelf());  // still hopping to the flag
  const nlohmann::json stored = StoredRecord();
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored["CurrentLevel"], 10);
  EXPECT_EQ(stored["HasPassedALevel"], true);
  const std::vector<int> owned = stored["OwnedSkinIDs"].get<std::vector<int>>();
  EXPECT_EQ(std::count(owned.begin(), owned.end(), LEVEL_TEN_SKIN), 1);
  EXPECT_TRUE(Scarrow::SkinManager::Instance()->HasNewSkin());
  EXPECT_EQ(events.Named("goal_reached"), (std::vector<nlohmann::json>{nlohmann::json{{"level", 9}}}));

  StepFrames(scene_, 150);
  EXPECT_EQ(BuiltName(), "Level_10");
  EXPECT_EQ(Record().CurrentLevel, 10);
}

// The last level: the pass is marked and saved, the finishing scene plays, then the
// "COMING SOON" notice instead of the curtains and a next level.
TEST_F(GoalCompletionTest, CompletingTheLastLevelMarksThePassAndShowsComingSoonWithoutAdvancing) {
  grindleby::testing::FakeHud hud(/*shown=*/true);
  Build(DUCK, Scarrow::GameConfigs::AMOUNT_OF_LEVELS, /*withNextLevel=*/true);
  engine::Ref<Scarrow::Level> last = levels_->CurrentLevelInstance();
  Character* character = TheCharacter();
  BeginApproach(*character, Approach::InTheAir, *events_, *TheGoal());
  ASSERT_GT(StepUntilReached(scene_, *TheGoal()), 0);

  EXPECT_EQ(Record().CurrentLevel, 41);
  EXPECT_EQ(StoredRecord()["CurrentLevel"], 41);
  EXPECT_EQ(StoredRecord()["HasPassedALevel"], true);
  StepFrames(scene_, 29);
  EXPECT_EQ(hud.comingSoonShown, 0);
  StepFrames(scene_, 1);
  EXPECT_EQ(hud.comingSoonShown, 1);  // after the 0.5 s of the completed flag
  StepFrames(scene_, 200);
  EXPECT_EQ(hud.comingSoonShown, 1);
  EXPECT_TRUE(last);
  EXPECT_EQ(levels_->CurrentLevelInstance(), last.Get());
  EXPECT_EQ(LeftCurtainX(), -50.0f);
  EXPECT_EQ(hud.home, std::vector<bool>{false});
  EXPECT_FALSE(character->gameObject()->activeSelf());
  EXPECT_EQ(Record().CurrentLevel, 41);
}

// A restart under way, a rewarded ad on screen, a character out of control or another object
// leaves the goal armed and the record as it was.
TEST_F(GoalCompletionTest, GuardedContactsLeaveTheGoalArmed) {
  struct RestartingHud : grindleby::testing::FakeHud {
    RestartingHud() : FakeHud(true) {}
    bool IsRequestRestartLevel() const override { return true; }
  };
  enum class Guard { RestartPending, RewardedAd, NoControl, OtherObject };
  for (Guard guard : {Guard::RestartPending, Guard::RewardedAd, Guard::NoControl, Guard::OtherObject}) {
    SCOPED_TRACE(static_cast<int>(guard));
    grindleby::testing::EventCapture events;
    Build(DUCK, 1);
    Character* character = TheCharacter();
    Scarrow::Goal* goal = TheGoal();
    std::optional<RestartingHud> hud;
    engine::GameObject* ads = nullptr;
    switch (guard) {
      case Guard::RestartPending:
        hud.emplace();
        BeginApproach(*character, Approach::InTheAir, *events_, *goal);
        StepFrames(scene_, 40);
        break;
      case Guard::RewardedAd:
        ads = engine::GameObject::Create("AdManager");
        ads->AddComponent<Scarrow::AdManager>()->OnRewardedAdShow();
        BeginApproach(*character, Approach::InTheAir, *events_, *goal);
        StepFrames(scene_, 40);
        break;
      case Guard::NoControl:
        character->ChangeState(Character::State::CannotControl);
        goal->OnTriggerEnter2D(character->gameObject()->GetComponent<engine::Collider2D>());
        break;
      case Guard::OtherObject: {
        engine::GameObject* crate = engine::GameObject::Create("Crate");
        crate->SetLayer(Scarrow::Layer::OBSTACLE);
        goal->OnTriggerEnter2D(crate->AddComponent<engine::BoxCollider2D>());
        break;
      }
    }
    StepFrames(scene_, 30);
    EXPECT_TRUE(goal->IsArmed());
    EXPECT_TRUE(events.Named("goal_reached").empty());
    EXPECT_EQ(Record().CurrentLevel, 1);
    EXPECT_FALSE(Record().HasPassedALevel);
    EXPECT_TRUE(character->gameObject()->activeSelf());
    if (ads) engine::Destroy(ads);
    levels_->DestroyCurrentLevel();
    scene_.Step();
  }
}

// The goal sits 0.03 lower than authored; the tomb gate shows only with the skeleton.
TEST_F(GoalCompletionTest, TheGoalDropsAtStartAndShowsTheTombGateOnlyForTheSkeleton) {
  for (int skin : {DUCK, SKELETON, THIEF}) {
    SCOPED_TRACE(skin);
    Build(skin, 1);
    Scarrow::Goal* goal = TheGoal();
    const engine::Vector3 holder = goal->transform()->parent()->position();
    EXPECT_FLOAT_EQ(goal->transform()->position().y, holder.y - 0.03f);
    EXPECT_EQ(goal->transform()->position().x, holder.x);
    auto* gate = goal->transform()->Find("TombGate")->gameObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(gate->enabled(), skin == SKELETON);
    EXPECT_EQ(goal->GetVisualData().Spr, Scarrow::SkinManager::Instance()->ListSkinSO()[skin]->GoalSpr());
    levels_->DestroyCurrentLevel();
    scene_.Step();
  }
}

// A level that swaps looks: the goal wears the character's picture at the character's own
// scale on its holder, and the character the goal's picture at the holder's scale.
TEST_F(GoalCompletionTest, ALevelThatSwapsLooksExchangesPicturesAndSizes) {
  std::string level = GoalLevelText("Level_1");
  level.replace(level.find("\"_isInvertCharacterAndGoal\": false"), 34, "\"_isInvertCharacterAndGoal\": true");
  level.replace(level.find("\"position\": [1.5, 0.5],"), 23, "\"position\": [1.5, 0.5], \"scale\": [1.5, 1.5, 1],");
  sandbox_.Write("Levels/Level_1.json", level);
  Record().CurrentLevel = 1;
  levels_->CreateLevel(1);
  Character* character = TheCharacter();
  ASSERT_NE(character, nullptr);
  Scarrow::Goal* goal = TheGoal();
  const Scarrow::VisualData own = character->GetOriginalVisualData();

  EXPECT_EQ(goal->GetVisualData().Spr, own.Spr);
  EXPECT_EQ(goal->transform()->parent()->localScale(), own.Size);
  EXPECT_EQ(goal->transform()->localScale(), engine::Vector3::One());
  EXPECT_EQ(character->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite(),
            Scarrow::SkinManager::Instance()->ListSkinSO()[DUCK]->GoalSpr());
  EXPECT_EQ(character->transform()->localScale(), (engine::Vector3{1.5f, 1.5f, 1.0f}));
}

}  // namespace
