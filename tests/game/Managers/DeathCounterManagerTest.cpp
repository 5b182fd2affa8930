/*
 * Checks that each death lowers a count that starts at 5, goes on below zero and is written to the
 * stored user data. The fixture loads the save data before it creates the counter, and a listener
 * counts the requests for an interstitial. The saved number is read back from storage, not from
 * the manager, so an unsaved change shows up.
 */
#include "game/Managers/DeathCounterManager.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "framework/Common/Storage/SaveDataHelper.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Managers/EventManager.h"
#include "game/SaveData/SaveDataManager.h"
#include "tests/game/Support/AssetSandbox.h"

namespace {

using Scarrow::DeathCounterManager;
using Scarrow::SaveDataManager;

class DeathCounterManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_.MakeCurrent();
    save_ = engine::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
    save_->LoadUserData();
    events_ = engine::GameObject::Create("EventManager")->AddComponent<Scarrow::EventManager>();
    counter_ = engine::GameObject::Create("DeathCounter")->AddComponent<DeathCounterManager>();
    events_->ShowInterstitialAd.Add([this] { ++interstitials_; });
  }
  static int StoredDeaths() {
    auto stored = Plenth::Common::SaveDataHelper::GetJSONData(Scarrow::PlayerPrefsVar::USER_DATA, nullptr);
    // 999 covers a missing document, one that is not an object and an absent field; no test
    // expects it, so a save that never happened fails the comparison.
    return stored && stored->is_object() ? stored->value("NumberOfDeaths", 999) : 999;
  }

  grindleby::testing::AssetSandbox sandbox_;
  engine::Scene scene_;
  SaveDataManager* save_ = nullptr;
  Scarrow::EventManager* events_ = nullptr;
  DeathCounterManager* counter_ = nullptr;
  int interstitials_ = 0;
};

TEST_F(DeathCounterManagerTest, EachDeathCountsDownFromFiveIntoNegativesAndIsSaved) {
  EXPECT_EQ(counter_->NumberOfDeath(), 5);
  counter_->Increase();
  EXPECT_EQ(counter_->NumberOfDeath(), 4);
  EXPECT_EQ(StoredDeaths(), 4);
  // Five more deaths from 4 give -1, so the count neither stops at zero nor starts over.
  for (int i = 0; i < 5; ++i) counter_->Increase();
  EXPECT_EQ(counter_->NumberOfDeath(), -1);
  EXPECT_EQ(StoredDeaths(), -1);
}

TEST_F(DeathCounterManagerTest, NoInterstitialIsAskedForWithoutAdPacing) {
  save_->GetUserData().CurrentLevel = 20;
  for (int i = 0; i < 3; ++i) counter_->Increase();
  EXPECT_EQ(interstitials_, 0);
}

}  // namespace
