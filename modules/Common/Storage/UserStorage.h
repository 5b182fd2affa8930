#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "modules/Common/Storage/Item.h"

namespace Ossel {

// The module kit's in-memory item store (not persisted).
class UserStorage {
 public:
  // Raised with the new coin quantity after a Set, Add or Remove of coins.
  engine::Event<int32_t> OnCoinUpdated;
  std::map<ItemId, Item> Items;

  std::optional<Item> GetItem(ItemId id) const;
  int32_t GetQuantity(ItemId id) const;
  // The category's number, or -1 when the item is absent.
  int32_t GetCategory(ItemId id) const;
  // Nothing happens for an absent id; Remove never goes below 0.
  void SetQuantity(ItemId id, int32_t quantity, StorageAction action);
};

// The kit's player identity (not persisted).
struct UserData {
  std::string UserId;
  std::string UserName;
  std::string UserAvatar;
};

}  // namespace Ossel
