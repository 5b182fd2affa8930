/*
 * Gives every Object an id from a table of reusable slots and resolves ids back to pointers. The
 * constructor claims a slot, the destructor frees it and bumps its generation, and lookups compare
 * generations.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  // Starts at 1 because generation 0 marks a null id.
  uint32_t generation = 1;
};

// Slot 0 is never used so that a zero id is always null.
struct ObjectTable {
  std::vector<Slot> slots{Slot{}};
  std::vector<uint32_t> freeSlots;
  int live = 0;
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

}  // namespace

Object::Object() {
  ObjectTable& table = Table();
  uint32_t index;
  if (!table.freeSlots.empty()) {
    index = table.freeSlots.back();
    table.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(table.slots.size());
    table.slots.push_back(Slot{});
  }
  table.slots[index].object = this;
  id_ = ObjectId{index, table.slots[index].generation};
  ++table.live;
}

Object::~Object() {
  ObjectTable& table = Table();
  Slot& slot = table.slots[id_.index];
  slot.object = nullptr;
  // Invalidates ids still held: after {5, 1} dies, slot 5 is reissued as {5, 2} and the old id no
  // longer matches.
  ++slot.generation;
  // On wraparound, skips 0 so that a reused slot cannot produce a null id.
  if (slot.generation == 0) slot.generation = 1;
  table.freeSlots.push_back(id_.index);
  --table.live;
}

bool Object::IsAlive(ObjectId id) { return Find(id) != nullptr; }

Object* Object::Find(ObjectId id) {
  if (id.IsNull()) return nullptr;
  const ObjectTable& table = Table();
  if (id.index >= table.slots.size()) return nullptr;
  const Slot& slot = table.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

int Object::LiveCount() { return Table().live; }

}  // namespace engine
