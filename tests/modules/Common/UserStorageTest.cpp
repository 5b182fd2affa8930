/*
 * Checks how add, remove, set and delete change stored item quantities, and which changes reach
 * the listeners for coins.
 */
#include "modules/Common/Storage/UserStorage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Ossel;

TEST(UserStorage, ActionsChangeQuantitiesAndCoinsAreAnnounced) {
  UserStorage storage;
  storage.Items[ItemId::Coin] = {ItemId::Coin, ItemCategory::Currency, 10};
  storage.Items[ItemId::Star] = {ItemId::Star, ItemCategory::Item, 3};
  std::vector<int32_t> announced;
  storage.OnCoinUpdated.Add([&](int32_t coins) { announced.push_back(coins); });

  // From 10 coins the steps give 15, then 0 because 100 is more than there is, then 7. The star
  // drops from 3 to 2 without reaching the coin listener.
  storage.SetQuantity(ItemId::Coin, 5, StorageAction::Add);
  storage.SetQuantity(ItemId::Coin, 100, StorageAction::Remove);  // never below zero
  storage.SetQuantity(ItemId::Coin, 7, StorageAction::Set);
  storage.SetQuantity(ItemId::Star, 1, StorageAction::Remove);
  EXPECT_EQ(announced, (std::vector<int32_t>{15, 0, 7}));
  EXPECT_EQ(storage.GetQuantity(ItemId::Star), 2);

  // Delete removes the entry whatever quantity is passed and announces nothing; afterwards the
  // category reads -1.
  storage.SetQuantity(ItemId::Coin, 0, StorageAction::Delete);
  EXPECT_EQ(announced.size(), 3u);
  EXPECT_FALSE(storage.GetItem(ItemId::Coin).has_value());
  EXPECT_EQ(storage.GetCategory(ItemId::Coin), -1);
}

TEST(UserStorage, AbsentItemsChangeNothingAndRaiseNothing) {
  UserStorage storage;
  int raised = 0;
  storage.OnCoinUpdated.Add([&](int32_t) { ++raised; });
  // Adding to an absent item does not create it, and reading one gives 0.
  storage.SetQuantity(ItemId::Coin, 5, StorageAction::Add);
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(storage.Items.empty());
  EXPECT_EQ(storage.GetQuantity(ItemId::Heart), 0);
}

}  // namespace
