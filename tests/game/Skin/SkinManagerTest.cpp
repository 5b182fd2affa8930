/*
 * Checks when skins unlock, what reaches the save record and which skin is in use. The tests write
 * skin assets and a manager template into a sandbox, create the manager from it, then change the
 * record or raise events. CheckNewSkins adds earned ids to the record in memory only, while
 * choosing an owned skin, unlocking all and locking all also save. A skin's place in the list
 * equals its id, which the lookups rely on. The last test loads the shipped list instead.
 */
#include "game/Skin/SkinManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/resources/Template.h"
#include "framework/Common/Storage/SaveDataHelper.h"
#include "game/Character/Character.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Managers/DeathCounterManager.h"
#include "game/Managers/EventManager.h"
#include "game/SaveData/SaveDataManager.h"
#include "game/Skin/LockedSkinSO.h"
#include "tests/game/Support/AssetSandbox.h"

namespace {

using Scarrow::SkinManager;

// A skin asset of `kind` with `extra` fields, at id `id`.
std::string SkinText(const std::string& kind, int id, const std::string& extra = "") {
  // The extra text follows the name directly, so it must begin with a comma. LockedSkinSO with id
  // 3 and no extra gives {"type": "LockedSkinSO", "fields": {"_id": 3, "_name": "Skin 3"}}.
  return R"({"type": ")" + kind + R"(", "fields": {"_id": )" + std::to_string(id) + R"(, "_name": "Skin )" +
         std::to_string(id) + "\"" + extra + "}}";
}

// A fresh save (level 1, death count 5, nothing owned) and a skin manager over the skins written in the test.
class SkinManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_.MakeCurrent();
    save_ = engine::GameObject::Create("SaveDataManager")->AddComponent<Scarrow::SaveDataManager>();
    save_->LoadUserData();
    events_ = engine::GameObject::Create("EventManager")->AddComponent<Scarrow::EventManager>();
    deaths_ = engine::GameObject::Create("DeathCounter")->AddComponent<Scarrow::DeathCounterManager>();
  }
  // The skin manager over `skins` (asset texts, index = id), initialised as the app does.
  SkinManager* MakeManager(const std::vector<std::string>& assets) {
    std::string list;
    for (size_t i = 0; i < assets.size(); ++i) {
      const std::string path = "Skins/Test" + std::to_string(i);
      sandbox_.Write(path + ".json", assets[i]);
      // Only entries after the first get a comma: two assets give "Skins/Test0", "Skins/Test1".
      list += (i ? ", \"" : "\"") + path + "\"";
    }
    sandbox_.Write("Ossel/SkinManager.json",
                   R"({"name": "SkinManager", "components": [{"type": "SkinManager", "fields": {"_listSkinSO": [)" + list +
                       "]}}]}");
    // The template and the skins it names must be written before this load.
    engine::GameObject* object = engine::Instantiate(engine::Template::LoadResource("Ossel/SkinManager"));
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns a pointer.
    EXPECT_NE(object, nullptr);
    SkinManager* skins = object ? object->GetComponent<SkinManager>() : nullptr;
    if (skins) skins->Init();
    return skins;
  }
  // A reference to the live record: tests change it to stand for progress without playing or
  // saving.
  Scarrow::UserData& Record() { return save_->GetUserData(); }
  const std::vector<int>& Owned() { return Record().OwnedSkinIDs; }
  // Reads the stored record, not the one in memory. It gives a null value when there is no stored
  // object, so is_null() in a test means that nothing has been saved.
  static nlohmann::json Stored() {
    auto stored = Plenth::Common::SaveDataHelper::GetJSONData(Scarrow::PlayerPrefsVar::USER_DATA, nullptr);
    return stored && stored->is_object() ? *stored : nlohmann::json();
  }

  // Declared before scene_, so the sandbox is destroyed after it.
  grindleby::testing::AssetSandbox sandbox_;
  engine::Scene scene_;
  Scarrow::SaveDataManager* save_ = nullptr;
  Scarrow::EventManager* events_ = nullptr;
  Scarrow::DeathCounterManager* deaths_ = nullptr;
};

// Death thresholds count on the absolute value of a count that starts at 5: 5 holds at
// once, 6 only at the eleventh death (count −6). Each death runs the check.
TEST_F(SkinManagerTest, ADeathThresholdOfSixUnlocksAtTheEleventhDeath) {
  SkinManager* skins = MakeManager({SkinText("SkinUnlockByDeathSO", 0, R"(, "_numberOfDeaths": 5)"),
                                    SkinText("SkinUnlockByDeathSO", 1, R"(, "_numberOfDeaths": 6)")});
  skins->CheckNewSkins();
  EXPECT_EQ(Owned(), std::vector<int>{0});
  // Death n leaves a count of 5 - n. After the tenth it is -5, whose absolute value is still one
  // short of 6.
  for (int death = 1; death <= 10; ++death) {
    deaths_->Increase();
    ASSERT_EQ(Owned(), std::vector<int>{0}) << "after death " << death << ", count " << Record().NumberOfDeaths;
  }
  deaths_->Increase();
  EXPECT_EQ(Record().NumberOfDeaths, -6);
  EXPECT_EQ(Owned(), (std::vector<int>{0, 1}));
  EXPECT_EQ(Stored()["OwnedSkinIDs"], (std::vector<int>{0, 1}));  // the death's save carries it
  EXPECT_TRUE(skins->HasNewSkin());
}

TEST_F(SkinManagerTest, ALevelSkinUnlocksOnceTheRecordReachesItsLevel) {
  SkinManager* skins = MakeManager({SkinText("SkinUnlockByLevelSO", 0, R"(, "_levelID": 10)")});
  // The check runs at each level below the threshold, so an unlock one level early would show.
  for (int level = 1; level <= 9; ++level) {
    Record().CurrentLevel = level;
    skins->CheckNewSkins();
  }
  EXPECT_TRUE(Owned().empty());
  EXPECT_FALSE(skins->HasNewSkin());
  Record().CurrentLevel = 10;  // level 9 completed
  skins->CheckNewSkins();
  EXPECT_EQ(Owned(), std::vector<int>{0});
  EXPECT_TRUE(skins->IsSkinUnlocked(0));
}

TEST_F(SkinManagerTest, OwnedSkinsKeepUnlockOrderAndAreNeverCheckedTwice) {
  SkinManager* skins = MakeManager({SkinText("SkinUnlockAtBeginningSO", 0),
                                    SkinText("SkinUnlockByDeathSO", 1, R"(, "_numberOfDeaths": 7)"),
                                    SkinText("SkinUnlockByLevelSO", 2, R"(, "_levelID": 2)"), SkinText("LockedSkinSO", 3)});
  Record().CurrentLevel = 2;
  // With level 2 and a count of 5, skins 0 and 2 are earned while skin 1 still needs 7. It joins
  // after the next check, hence the order 0, 2, 1.
  skins->CheckNewSkins();
  // Set by hand, because Increase would save the record and spoil the last check.
  Record().NumberOfDeaths = -7;
  skins->CheckNewSkins();
  // Nothing has changed since the check before, so a skin already owned must not be added again.
  skins->CheckNewSkins();
  EXPECT_EQ(Owned(), (std::vector<int>{0, 2, 1}));
  EXPECT_TRUE(Stored().is_null());  // checking does not save
}

TEST_F(SkinManagerTest, EachUnlockKindGivesItsHint) {
  struct Case {
    std::string asset;
    bool unlockedOnAFreshSave;
    const char* hint;
  };
  // The death hint shows the threshold with a minus sign: the count starts at 5 and falls, so it
  // can reach an absolute value of 6 only at -6.
  const Case cases[] = {
      {SkinText("SkinUnlockAtBeginningSO", 0), true, ""},
      {SkinText("SkinUnlockByLevelSO", 0, R"(, "_levelID": 10)"), false, "Unlock at level 10"},
      {SkinText("SkinUnlockByDeathSO", 0, R"(, "_numberOfDeaths": 6)"), false, "Unlock at -6 deaths"},
      {SkinText("LockedSkinSO", 0), false, "Coming soon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    // The same path is rewritten for each case, so an asset left over from the case before would
    // fail the hint check.
    sandbox_.Write("Skins/Hint.json", c.asset);
    auto skin = engine::Resources::LoadAsset<Scarrow::SkinSO>("Skins/Hint");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->GetHint(), c.hint);
    EXPECT_EQ(skin->IsUnlocked(), c.unlockedOnAFreshSave);
  }
}

TEST_F(SkinManagerTest, ChoosingAnOwnedSkinIsSavedAndALockedOneIsIgnored) {
  SkinManager* skins = MakeManager({SkinText("SkinUnlockAtBeginningSO", 0), SkinText("SkinUnlockAtBeginningSO", 1),
                                    SkinText("SkinUnlockByLevelSO", 2, R"(, "_levelID": 30)")});
  skins->CheckNewSkins();
  // Skin 2 needs level 30 and the save is at level 1, so the choice must change neither the record
  // nor the store.
  events_->ChooseSkin.Invoke(skins->ListSkinSO()[2]);
  EXPECT_EQ(Record().UsingSkinID, 0);
  EXPECT_TRUE(Stored().is_null());
  events_->ChooseSkin.Invoke(skins->ListSkinSO()[1]);
  EXPECT_EQ(Record().UsingSkinID, 1);
  EXPECT_EQ(Stored()["UsingSkinID"], 1);
  EXPECT_EQ(skins->UsingSkin(), skins->ListSkinSO()[1]);

  // The check above unlocked two skins and raised the flag. Without that, the reset would prove
  // nothing.
  ASSERT_TRUE(skins->HasNewSkin());
  events_->ResetNewSkinNoti.Invoke();
  EXPECT_FALSE(skins->HasNewSkin());

  engine::Destroy(skins->gameObject());
  scene_.Step();
  // The manager was the only listener on both events here, so empty lists show that it took its
  // handlers off when destroyed.
  EXPECT_TRUE(events_->ChooseSkin.Empty());
  EXPECT_TRUE(events_->ResetNewSkinNoti.Empty());
}

// Debug unlocks: all but the locked skins in list order; locking gives back what still holds
// and leaves the skin in use alone.
TEST_F(SkinManagerTest, UnlockingAllSkipsLockedSkinsAndLockingAllKeepsWhatStillHolds) {
  SkinManager* skins = MakeManager({SkinText("SkinUnlockAtBeginningSO", 0),
                                    SkinText("SkinUnlockByDeathSO", 1, R"(, "_numberOfDeaths": 20)"),
                                    SkinText("LockedSkinSO", 2),
                                    SkinText("SkinUnlockByLevelSO", 3, R"(, "_levelID": 40)")});
  skins->UnlockAllSkins();
  // Skins 1 and 3 are far from earned at level 1 with a count of 5, yet they are unlocked; the
  // locked kind, id 2, is left out.
  EXPECT_EQ(Owned(), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(Stored()["OwnedSkinIDs"], (std::vector<int>{0, 1, 3}));
  EXPECT_FALSE(skins->HasNewSkin());

  Record().UsingSkinID = 3;
  // Only skin 0 still meets its condition on this save. Getting it back counts as a new unlock and
  // raises the flag, which unlocking all did not do.
  skins->LockAllSkins();
  EXPECT_EQ(Owned(), std::vector<int>{0});
  EXPECT_EQ(Stored()["OwnedSkinIDs"], std::vector<int>{0});
  EXPECT_TRUE(skins->HasNewSkin());
  // The skin in use is no longer owned at this point, and the record keeps it all the same.
  EXPECT_EQ(Record().UsingSkinID, 3);
}

// The shipped list: indexed by id, the duck, skeleton and thief first, skins by death count
// and by level after them, one locked skin; every playable skin builds a character and has
// all its pictures.
TEST_F(SkinManagerTest, TheShippedSkinsAreIndexedByIdAndComplete) {
  // Init is not called: the list comes from the template alone.
  engine::GameObject* object = engine::Instantiate(engine::Template::LoadResource("Ossel/SkinManager"));
  ASSERT_NE(object, nullptr);
  const auto& list = object->GetComponent<SkinManager>()->ListSkinSO();
  // Stops before the fixed indexes below could run past the end.
  ASSERT_GE(list.size(), 6u);
  EXPECT_EQ(list[0]->Name(), "Duck");
  EXPECT_EQ(list[1]->Name(), "Skeleton");
  EXPECT_EQ(list[2]->Name(), "Thief");
  int byDeath = 0, byLevel = 0, locked = 0;
  for (size_t id = 0; id < list.size(); ++id) {
    const auto& skin = list[id];
    SCOPED_TRACE(skin->ResourcePath());
    EXPECT_EQ(skin->ID(), static_cast<int>(id));
    const std::string hint = skin->GetHint();
    // The kind is told by the hint: a death hint goes on with a minus sign and a level hint with
    // the word level, so no skin counts for both.
    byDeath += hint.starts_with("Unlock at -") ? 1 : 0;
    byLevel += hint.starts_with("Unlock at level ") ? 1 : 0;
    // Stands before the locked branch, so a locked skin needs all five pictures as well.
    EXPECT_TRUE(skin->CharacterSpr() && skin->CharacterDeathSpr() && skin->CharacterWalkSpr() && skin->GoalSpr() &&
                skin->GoalCompleteSpr());
    // A locked skin cannot be played, so the checks on prefab, animator and character do not apply
    // to it.
    if (std::dynamic_pointer_cast<Scarrow::LockedSkinSO>(skin)) {
      ++locked;
      continue;
    }
    EXPECT_NE(skin->GoalSpr(), skin->GoalCompleteSpr());
    ASSERT_NE(skin->CharacterPrefab(), nullptr);
    ASSERT_NE(skin->Animator(), nullptr);
    engine::GameObject* character = engine::Instantiate(skin->CharacterPrefab());
    ASSERT_NE(character, nullptr);
    EXPECT_NE(character->GetComponent<Scarrow::Character>(), nullptr);
    engine::Destroy(character);
  }
  EXPECT_GE(byDeath, 2);
  EXPECT_GE(byLevel, 2);
  EXPECT_EQ(locked, 1);
  // Together with the count of one, this puts the locked skin last in the list.
  EXPECT_EQ(list.back()->GetHint(), "Coming soon");
}

}  // namespace
