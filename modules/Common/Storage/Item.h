#pragma once

#include <cstdint>

namespace Ossel {

enum class ItemId : int32_t { Coin = 1000, Star = 1001, Heart = 1002, Rotate = 2000, Hammer = 2001, Magnet = 2002, Filler = 2003 };
enum class ItemCategory : int32_t { None = -1, Item = 0, Currency = 1, Booster = 2 };
enum class StorageAction : int32_t { Set = 0, Add = 1, Remove = 2, Delete = 3 };

// A quantity of one kind of item the player holds.
struct Item {
  ItemId Id = ItemId::Coin;
  ItemCategory Category = ItemCategory::None;
  int32_t Quantity = 0;
};

}  // namespace Ossel
