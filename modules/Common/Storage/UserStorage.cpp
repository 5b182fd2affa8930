/*
 * Reads and changes item quantities in a map keyed by item id. The lookups give a fallback for an
 * absent id, and SetQuantity tells listeners the new coin count.
 */
#include "modules/Common/Storage/UserStorage.h"

#include <algorithm>

namespace Ossel {

std::optional<Item> UserStorage::GetItem(ItemId id) const {
  auto it = Items.find(id);
  if (it == Items.end()) return std::nullopt;
  return it->second;
}

int32_t UserStorage::GetQuantity(ItemId id) const {
  auto it = Items.find(id);
  return it == Items.end() ? 0 : it->second.Quantity;
}

int32_t UserStorage::GetCategory(ItemId id) const {
  auto it = Items.find(id);
  return it == Items.end() ? -1 : static_cast<int32_t>(it->second.Category);
}

void UserStorage::SetQuantity(ItemId id, int32_t quantity, StorageAction action) {
  auto it = Items.find(id);
  if (it == Items.end()) return;
  Item& item = it->second;
  switch (action) {
    case StorageAction::Set: item.Quantity = quantity; break;
    case StorageAction::Add: item.Quantity += quantity; break;
    // With 5 held, removing 3 leaves 2, while removing 8 gives -3, which is clamped to 0.
    case StorageAction::Remove: item.Quantity = std::clamp(item.Quantity - quantity, 0, item.Quantity); break;
    // Erasing invalidates item, so this returns before the coin event below would read it.
    case StorageAction::Delete: Items.erase(it); return;
  }
  if (id == ItemId::Coin) OnCoinUpdated.Invoke(item.Quantity);
}

}  // namespace Ossel
